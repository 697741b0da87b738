// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/AppLocale.h"
#include "core/l10n/AppLocalizationDelegate.h"
#include "core/l10n/LocaleName.h"
#include "core/l10n/MessageRegistry.h"
#include "core/l10n/MessagesAll.h"
#include "core/l10n/S.h"

#include <QTest>

// Locale names, the choice of a catalogue for a locale and the English fallbacks.
class TestLocaleSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void canonicalize_data();
    void canonicalize();
    void load_data();
    void load();
    void loadFromQLocale();
    void initializeMessages_data();
    void initializeMessages();
    void findGeneratedMessagesFor_data();
    void findGeneratedMessagesFor();
    void nothingLoadedLooksUpEnUs();
    void reloadRegistersNothingNew();
    void cacheClearedWhenCatalogueArrives();
    void missingKeyGivesEnglishDefault();
    void resolvePlatformLocale_data();
    void resolvePlatformLocale();
    void isSupported_data();
    void isSupported();
    void delegateLoadsChosenLocale();
};

// QTest calls init before each test function and again before each data row. The registry and the
// current locale name are shared by the whole process, so without the reset a catalogue registered
// by one row would be found by the next, and the rows that expect no registry at all would fail.
void TestLocaleSelection::init()
{
    MessageRegistry::reset();
}

void TestLocaleSelection::canonicalize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("language only") << "de" << "de";
    // Four characters are left alone, hyphen included, while the five of zh-hk below are
    // rewritten.
    QTest::newRow("short name kept") << "zh-h" << "zh-h";
    QTest::newRow("already canonical") << "zh_HK" << "zh_HK";
    QTest::newRow("hyphen, lower country") << "zh-hk" << "zh_HK";
    QTest::newRow("underscore, lower country") << "en_us" << "en_US";
    // The separator becomes an underscore, but the part behind it is upper-cased only when short:
    // hk turns into HK, Hant keeps its spelling.
    QTest::newRow("script of four letters kept") << "zh-Hant" << "zh_Hant";
    // What follows the first separator counts as one piece, here hant-tw. It is too long to be
    // taken for a country, so neither its case nor its second hyphen changes.
    QTest::newRow("only the first separator") << "zh-hant-tw" << "zh_hant-tw";
    QTest::newRow("no separator") << "german" << "german";
    QTest::newRow("three-letter region") << "es-419" << "es_419";
}

void TestLocaleSelection::canonicalize()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(LocaleName::canonicalize(name), expected);
}

void TestLocaleSelection::load_data()
{
    // Each row gives the name that load must set and the text that lookup must then find. The two
    // are independent: a locale without a catalogue still becomes the current name, and its texts
    // come from the English defaults.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("deleteText");

    QTest::newRow("de") << "de" << "" << "de" << "Löschen";
    // There is no catalogue for de_AT, so the text is found through the language part de, while
    // the current name keeps the country.
    QTest::newRow("de with country") << "de" << "AT" << "de_AT" << "Löschen";
    QTest::newRow("jp") << "jp" << "" << "jp" << "削除";
    QTest::newRow("kr") << "kr" << "" << "kr" << "삭제";
    QTest::newRow("zh CN") << "zh" << "CN" << "zh_CN" << "删除";
    QTest::newRow("zh HK") << "zh" << "HK" << "zh_HK" << "刪除";
    QTest::newRow("zh TW") << "zh" << "TW" << "zh_TW" << "刪除";
    QTest::newRow("zh_HK given as the language") << "zh_HK" << "" << "zh_HK" << "刪除";
    QTest::newRow("zh-hk given as the language") << "zh-hk" << "" << "zh_HK" << "刪除";
    // The Japanese and Korean catalogues are registered as jp and kr, and load does not translate
    // the language codes ja and ko into them. That mapping is done by
    // AppLocalizationDelegate::resolve, which has to run first for platform locales.
    QTest::newRow("language ja is not jp") << "ja" << "" << "ja" << "Delete";
    QTest::newRow("language ko is not kr") << "ko" << "KR" << "ko_KR" << "Delete";
    // The Chinese catalogues exist only with a country. The language part zh therefore finds
    // nothing, and zh_SG ends up in English as well; load does not pick a related Chinese variant.
    QTest::newRow("zh alone has no catalogue") << "zh" << "" << "zh" << "Delete";
    QTest::newRow("Chinese of Singapore by name") << "zh" << "SG" << "zh_SG" << "Delete";
    QTest::newRow("script tag") << "zh-Hant" << "" << "zh_Hant" << "Delete";
    QTest::newRow("unsupported language") << "fr" << "FR" << "fr_FR" << "Delete";
    QTest::newRow("empty") << "" << "" << "" << "Delete";
}

void TestLocaleSelection::load()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, localeName);
    QFETCH(QString, deleteText);

    const S &s = S::load(language, country);
    QVERIFY(S::isLoaded());
    // load returns the very object that current() gives, not a copy, hence the comparison of
    // addresses.
    QCOMPARE(&s, &S::current());
    QCOMPARE(S::localeName(), localeName);
    QCOMPARE(S::current().delete_(), deleteText);
}

void TestLocaleSelection::loadFromQLocale()
{
    S::load(QLocale(QLocale::German, QLocale::Switzerland));
    QCOMPARE(S::localeName(), QString("de_CH"));
    QCOMPARE(S::current().reset(), QString("Zurücksetzen"));

    S::load(QLocale(QLocale::Chinese, QLocale::Taiwan));
    QCOMPARE(S::localeName(), QString("zh_TW"));
    QCOMPARE(S::current().reset(), QString("重置"));

    // QLocale names Japanese ja_JP, which reaches no catalogue because that one is called jp. The
    // English text is the expected result here, although a Japanese catalogue exists.
    S::load(QLocale(QLocale::Japanese, QLocale::Japan));
    QCOMPARE(S::current().reset(), QString("Reset"));
}

void TestLocaleSelection::initializeMessages_data()
{
    // The last two columns tell under which name a catalogue is registered: that of the catalogue
    // found, not that of the request.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("registered");
    QTest::addColumn<QStringList>("notRegistered");

    QTest::newRow("exact") << "kr" << true << QStringList{"kr"} << QStringList{};
    QTest::newRow("canonical form") << "zh-tw" << true << QStringList{"zh_TW"} << QStringList{"zh-tw", "zh"};
    QTest::newRow("language part") << "de_AT" << true << QStringList{"de"} << QStringList{"de_AT"};
    // Neither DE-at nor its canonical form names a catalogue. The language part is lower-cased
    // before the last attempt, which finds de.
    QTest::newRow("upper-case language part") << "DE-at" << true << QStringList{"de"} << QStringList{"DE-at"};
    // A failed search registers nothing, not even English as a substitute. The English texts come
    // from the defaults in the lookup itself.
    QTest::newRow("none") << "fr_FR" << false << QStringList{} << QStringList{"fr_FR", "fr", "en"};
    QTest::newRow("ja") << "ja" << false << QStringList{} << QStringList{"ja", "jp", "en"};
}

void TestLocaleSelection::initializeMessages()
{
    QFETCH(QString, name);
    QFETCH(bool, result);
    QFETCH(QStringList, registered);
    QFETCH(QStringList, notRegistered);

    QCOMPARE(MessagesAll::initializeMessages(name), result);
    MessageRegistry *registry = MessageRegistry::instance();
    QCOMPARE(registry != nullptr, result); // the registry is made with the first registration
    for (const QString &locale : registered)
        QVERIFY2(registry->localeExists(locale), qPrintable(locale));
    // Without a registry nothing can be registered, so the null check has to come first; in the
    // rows with a false result the pointer is null.
    for (const QString &locale : notRegistered)
        QVERIFY2(!registry || !registry->localeExists(locale), qPrintable(locale));
}

void TestLocaleSelection::findGeneratedMessagesFor_data()
{
    // The search tries the name as given, then its canonical form, then its language part: zh-cn
    // is found at the second step, jp_JP at the third.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::newRow("exact") << "zh_CN" << "zh_CN";
    QTest::newRow("canonical") << "zh-cn" << "zh_CN";
    QTest::newRow("language") << "jp_JP" << "jp";
    QTest::newRow("none") << "zh" << "";
    QTest::newRow("case matters for exact names") << "EN" << "en";
}

void TestLocaleSelection::findGeneratedMessagesFor()
{
    QFETCH(QString, name);
    QFETCH(QString, found);

    const MessageLookup *catalogue = MessagesAll::_findGeneratedMessagesFor(name);
    QCOMPARE(catalogue ? catalogue->localeName() : QString(), found);
    // _messagesExistFor takes the name literally and has to agree with plain membership in
    // localeNames(). It does not stand for "a catalogue can be found", since the search above also
    // accepts other spellings.
    QCOMPARE(MessagesAll::_messagesExistFor(name), MessagesAll::localeNames().contains(name));
}

void TestLocaleSelection::nothingLoadedLooksUpEnUs()
{
    // en_US is the name in force before anything is loaded, and with no registry present the
    // lookup still answers with the default text.
    QCOMPARE(S::localeName(), QString("en_US"));
    QCOMPARE(S::current().loading(), QString("Loading......"));
    // Registering English alone makes en_US find it through its language part.
    QVERIFY(MessagesAll::initializeMessages("en"));
    QCOMPARE(S::current().your_answer(), QString("Your answer: "));
}

void TestLocaleSelection::reloadRegistersNothingNew()
{
    // Loading English afterwards changes the current name but does not remove zh_HK from the
    // registry, as the check below shows.
    S::load("zh", "HK");
    S::load("en");
    MessageRegistry *registry = MessageRegistry::instance();
    QVERIFY(registry);
    QVERIFY(registry->localeExists("zh_HK"));

    int calls = 0;
    // The name is already registered, so addLocale must return without asking the given function
    // for a catalogue. The counter would show a call; it stays at 0.
    registry->addLocale("zh_HK", [&calls](const QString &name) {
        ++calls;
        return MessagesAll::_findExact(name);
    });
    QCOMPARE(calls, 0);

    // Switching back and forth must keep working with the catalogues registered the first time,
    // and texts of the previous locale must not linger.
    S::load("zh", "HK");
    QCOMPARE(S::current().quick_start(), QString("快速開始"));
    S::load("en");
    QCOMPARE(S::current().quick_start(), QString("Quick start"));
}

void TestLocaleSelection::cacheClearedWhenCatalogueArrives()
{
    // The current name is set before its catalogue is registered: the first lookup remembers
    // that there is none, and the registration must not leave that answer behind.
    QVERIFY(MessagesAll::initializeMessages("en"));
    // Setting the name directly, without S::load, is what allows a lookup to happen before the
    // catalogue is registered.
    MessageRegistry::setCurrentLocaleName("de");
    QCOMPARE(S::current().delete_(), QString("Delete"));
    QVERIFY(MessagesAll::initializeMessages("de"));
    QCOMPARE(S::current().delete_(), QString("Löschen"));

    // The same for a name found through its language part only.
    MessageRegistry::setCurrentLocaleName("kr_KR");
    QCOMPARE(S::current().reset(), QString("Reset"));
    // The remembered miss belongs to kr_KR while the name being registered is kr. Forgetting only
    // the entry of the added name would leave the miss in place and keep the text in English.
    QVERIFY(MessagesAll::initializeMessages("kr"));
    QCOMPARE(S::current().reset(), QString("초기화"));
}

void TestLocaleSelection::missingKeyGivesEnglishDefault()
{
    // Static because the registry is given a pointer to this catalogue and does not lose it when
    // the function returns. A static also needs no capture in the lambda below.
    static const MessageLookup partial =
        MessageLookup::fromJson("xx", R"({"delete": "Entfernen"})").value();
    MessageRegistry::ensureInstance().addLocale("xx", [](const QString &) { return &partial; });
    MessageRegistry::setCurrentLocaleName("xx");

    // The catalogue has a single key, so this text is translated while the following ones fall
    // back one by one. The fallback works per key, not per catalogue.
    QCOMPARE(S::current().delete_(), QString("Entfernen"));
    QCOMPARE(S::current().appTitle(), QString("Quizmere"));
    // Default texts with placeholders are filled in just like translated ones: 3 and 40 end up in
    // their places.
    QCOMPARE(S::current().question_current_of_all(3, 40), QString("Question 3 of 40"));
    QCOMPARE(S::current().ExamCode_Test("SAA-C03"), QString("SAA-C03  Test"));
}

void TestLocaleSelection::resolvePlatformLocale_data()
{
    // resolve maps the platform's ordered list of preferences to one of the supported locales.
    // Hyphen and underscore spellings must give the same result, and en is the answer when nothing
    // fits.
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("nothing preferred") << QStringList{} << "en";
    QTest::newRow("English of the US") << QStringList{"en-US"} << "en";
    QTest::newRow("German of Austria") << QStringList{"de-AT", "de"} << "de";
    QTest::newRow("German of Austria, underscore") << QStringList{"de_AT"} << "de";
    QTest::newRow("Japanese") << QStringList{"ja-JP", "ja"} << "jp";
    QTest::newRow("Japanese, underscore") << QStringList{"ja_JP"} << "jp";
    // The language ja alone is enough for jp, so the mapping does not depend on the country JP.
    // Names that already use the catalogue's spelling, such as kr_KR, are accepted too.
    QTest::newRow("Japanese without country") << QStringList{"ja"} << "jp";
    QTest::newRow("Korean") << QStringList{"ko-KR"} << "kr";
    QTest::newRow("Korean, underscore") << QStringList{"ko_KR"} << "kr";
    QTest::newRow("Chinese of China, underscore") << QStringList{"zh_CN"} << "zh_CN";
    QTest::newRow("Chinese of Hong Kong, underscore") << QStringList{"zh_HK"} << "zh_HK";
    QTest::newRow("French, then German") << QStringList{"fr_FR", "de"} << "de";
    QTest::newRow("French alone") << QStringList{"fr_FR"} << "en";
    QTest::newRow("platform reporting jp") << QStringList{"jp"} << "jp";
    QTest::newRow("platform reporting kr_KR") << QStringList{"kr_KR"} << "kr";
    QTest::newRow("Chinese of China") << QStringList{"zh-CN"} << "zh_CN";
    QTest::newRow("Chinese of Hong Kong") << QStringList{"zh-HK"} << "zh_HK";
    QTest::newRow("Chinese of Taiwan") << QStringList{"zh_TW"} << "zh_TW";
    // Chinese without a catalogue for its region falls to zh_CN, as does zh alone.
    QTest::newRow("Chinese of Singapore") << QStringList{"zh-SG"} << "zh_CN";
    QTest::newRow("Chinese without country") << QStringList{"zh"} << "zh_CN";
    // The Traditional script without a region leads to zh_TW. In the next row the region HK has a
    // catalogue of its own and takes precedence over that script default.
    QTest::newRow("Traditional script") << QStringList{"zh-Hant"} << "zh_TW";
    QTest::newRow("Traditional script with region") << QStringList{"zh-Hant-HK"} << "zh_HK";
    QTest::newRow("Simplified script of Singapore") << QStringList{"zh-Hans-SG"} << "zh_CN";
    // French is skipped as unsupported, then ja-JP gives jp and ends the search; de-DE and zh-TW
    // are not considered although both have catalogues.
    QTest::newRow("first supported in order") << QStringList{"fr-FR", "ja-JP", "de-DE", "zh-TW"} << "jp";
    QTest::newRow("first supported in order, Korean last") << QStringList{"fr-FR", "de-DE", "ko-KR"} << "de";
    // The order of preference outweighs the quality of the match: en-GB matches only by language,
    // yet it beats zh-TW, which would match exactly.
    QTest::newRow("language match before later exact") << QStringList{"en-GB", "zh-TW"} << "en";
    // Empty or malformed entries are passed over like unsupported languages, so the list runs out
    // and en remains.
    QTest::newRow("garbage") << QStringList{"", "-", "x"} << "en";
}

void TestLocaleSelection::resolvePlatformLocale()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, chosen);
    QCOMPARE(AppLocalizationDelegate::resolve(preferred).name(), chosen);
}

void TestLocaleSelection::isSupported_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("supported");
    QTest::newRow("en") << "en" << "" << true;
    QTest::newRow("en GB: country not compared") << "en" << "GB" << true;
    // Supported means that the language is known, not that this country has a catalogue: loading
    // zh with SG directly gives English texts. The resolved locale is therefore the one to load.
    QTest::newRow("zh SG") << "zh" << "SG" << true;
    QTest::newRow("jp") << "jp" << "" << true;
    // The check knows the catalogues' own language codes only. ja and ko are refused here even
    // though resolve maps them to jp and kr.
    QTest::newRow("ja") << "ja" << "JP" << false;
    QTest::newRow("ko") << "ko" << "" << false;
    QTest::newRow("fr") << "fr" << "" << false;
}

void TestLocaleSelection::isSupported()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(bool, supported);
    QCOMPARE(AppLocalizationDelegate().isSupported(AppLocale(language, country)), supported);
}

void TestLocaleSelection::delegateLoadsChosenLocale()
{
    const AppLocalizationDelegate delegate;
    // Two delegates are interchangeable, so replacing one with another must not trigger a new
    // load.
    QVERIFY(!delegate.shouldReload(AppLocalizationDelegate()));
    QCOMPARE(AppLocalizationDelegate::supportedLocales().first().name(), QString("en"));
    // The seven are en, de, jp, kr and the three Chinese variants, the same set that the resolve
    // table yields; a new catalogue has to be added to this count.
    QCOMPARE(AppLocalizationDelegate::supportedLocales().size(), 7);

    // The full route of a platform locale: resolve turns zh-SG into zh_CN, and load then finds
    // that catalogue. Without the first step the current name would be zh_SG and the text English.
    delegate.load(AppLocalizationDelegate::resolve(QStringList{"zh-SG"}));
    QCOMPARE(S::localeName(), QString("zh_CN"));
    QCOMPARE(S::current().Random(), QString("随机 "));

    // A restart on an English platform after choosing Traditional Chinese: English again.
    S::load("zh_HK");
    QCOMPARE(S::current().Random(), QString("隨機 "));
    // The Chinese catalogue is still registered at this point, so the English text shows that load
    // switched the current name and that no earlier result is reused.
    delegate.load(AppLocalizationDelegate::resolve(QStringList{"en-US"}));
    QCOMPARE(S::current().Random(), QString("Random "));
}

QTEST_GUILESS_MAIN(TestLocaleSelection)
#include "tst_localeselection.moc"
