# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of the program, the command-line tool and the server, built
# by CPack from the install rules in packaging/CMakeLists.txt. The shared libraries they link
# are declared by dpkg-shlibdeps; the plugins and data they load at run time are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quizmere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quizmere")
set(CPACK_PACKAGE_CONTACT "${QUIZMERE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Practice for IT certification exams")
# The extended description, in lines that fit Debian's 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Imports encrypted exam files (.axo), runs practice exams with single-choice,\n\
multiple-choice, drag-and-drop and hot-area questions, scores them and keeps a\n\
history. Comes with quizmere-cli for the library and for authoring exam files,\n\
and quizmere-server, the account service and image server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUIZMERE_HOMEPAGE}/")
# Files 0644, programs 0755, the control files as dpkg-deb wants them.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The chart and printing libraries (lib/quizmere), which the program opens when it first shows a
# chart or prints, are installed, so dpkg-shlibdeps names Qt Charts and Qt Print Support from them. Opened at run time, so dpkg-shlibdeps
# cannot see them: the SQLite driver of the database (a Qt
# plugin), libcurl (on the first transfer) and libcrypto (on the first exam file; the server links
# it, so the package's dependency on it is found anyway). QtKeychain, which keeps the sync
# credential in the desktop's keyring, is linked (named by dpkg-shlibdeps too) and opens libsecret
# at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libcurl4 (>= 7.85), libssl3, libqt6keychain1, libsecret-1-0")
# Native file dialogs and desktop themes, the toolkit's own translations, the fonts of the Asian
# catalogues, Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_SOURCE_IGNORE_FILES "/build/;/\\\\.git/")
include(CPack)
