// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/MessageRegistry.h"
#include "core/l10n/S.h"
#include "core/l10n/ToolkitTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTest>

// Qt's own texts (here the Cancel of the standard buttons) follow the loaded locale.
class TestToolkitTranslations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void qtLanguageFor_data();
    void qtLanguageFor();
    void followsLoadedLocale_data();
    void followsLoadedLocale();
    void switchingBackToEnglishRemovesTranslator();
};

namespace {

// Asks for Cancel in the context under which Qt keeps the texts of its standard buttons. The
// installed translators are searched at each call; with none that knows the text, the English
// source text comes back.
QString standardCancel()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

} // namespace

// Each row has to start without the locale of the one before.
void TestToolkitTranslations::init()
{
    MessageRegistry::reset();
}

void TestToolkitTranslations::qtLanguageFor_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("qtLanguage");
    QTest::newRow("en") << "en" << "";
    QTest::newRow("de") << "de" << "de";
    QTest::newRow("de_CH") << "de_CH" << "de";
    // The program's own names jp and kr are not Qt's language codes and have to be mapped to ja
    // and ko.
    QTest::newRow("jp") << "jp" << "ja";
    QTest::newRow("kr") << "kr" << "ko";
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN";
    // Hong Kong shares the traditional Chinese texts of zh_TW.
    QTest::newRow("zh_HK") << "zh_HK" << "zh_TW";
    QTest::newRow("zh_TW") << "zh_TW" << "zh_TW";
    // Only names of the program's catalogues count: ja is Qt's code, not one of them, so Qt's
    // texts stay English like the rest.
    QTest::newRow("ja has no catalogue") << "ja" << "";
    QTest::newRow("fr") << "fr_FR" << "";
}

void TestToolkitTranslations::qtLanguageFor()
{
    QFETCH(QString, localeName);
    QFETCH(QString, qtLanguage);
    QCOMPARE(ToolkitTranslations::qtLanguageFor(localeName), qtLanguage);
    // A right name is of no use without its file, for example qtbase_ja.qm, so the Qt translations
    // have to be installed where the tests run. English needs no file.
    if (!qtLanguage.isEmpty()) {
        const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + qtLanguage + ".qm";
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    }
}

void TestToolkitTranslations::followsLoadedLocale_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("de") << "de" << "" << "Abbrechen";
    QTest::newRow("jp") << "jp" << "" << "キャンセル";
    QTest::newRow("zh_CN") << "zh" << "CN" << "取消";
    QTest::newRow("zh_HK") << "zh" << "HK" << "取消";
    QTest::newRow("en") << "en" << "" << "Cancel";
    QTest::newRow("no catalogue") << "fr" << "" << "Cancel";
}

void TestToolkitTranslations::followsLoadedLocale()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, cancel);
    // Loading the locale is all the test does; the translator has to be switched as part of it.
    S::load(language, country);
    QCOMPARE(standardCancel(), cancel);
}

void TestToolkitTranslations::switchingBackToEnglishRemovesTranslator()
{
    S::load("de");
    QCOMPARE(ToolkitTranslations::installedLanguage(), QString("de"));
    S::load("de", "AT"); // same Qt language: the translator stays
    QCOMPARE(ToolkitTranslations::installedLanguage(), QString("de"));
    QCOMPARE(standardCancel(), QString("Abbrechen"));
    // English has no translator of its own, so the German one has to be taken out, or Cancel would
    // stay "Abbrechen".
    S::load("en");
    QCOMPARE(ToolkitTranslations::installedLanguage(), QString());
    QCOMPARE(standardCancel(), QString("Cancel"));
}

QTEST_GUILESS_MAIN(TestToolkitTranslations)
#include "tst_toolkittranslations.moc"
