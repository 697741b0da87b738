# SPDX-License-Identifier: GPL-3.0-or-later
# The Material Icons font from the system package, compiled into quizmere-gui as
# ":/fonts/MaterialIcons-Regular.ttf".
find_file(QUIZMERE_MATERIAL_ICONS_FONT MaterialIcons-Regular.ttf
  PATHS /usr/share/fonts/truetype/material-design-icons-iconfont
  NO_DEFAULT_PATH)
if(QUIZMERE_MATERIAL_ICONS_FONT)
  set(_icon_font_copy ${CMAKE_CURRENT_BINARY_DIR}/fonts/MaterialIcons-Regular.ttf)
  configure_file(${QUIZMERE_MATERIAL_ICONS_FONT} ${_icon_font_copy} COPYONLY)
  qt_add_resources(quizmere-gui "quizmere_icon_font" PREFIX "/fonts"
    BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts FILES ${_icon_font_copy})
else()
  message(WARNING "MaterialIcons-Regular.ttf not found (package fonts-material-design-icons-iconfont); icons will be missing")
endif()
