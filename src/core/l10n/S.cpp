// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/S.h"

#include "core/l10n/LocaleName.h"
#include "core/l10n/MessageRegistry.h"
#include "core/l10n/MessagesAll.h"
#include "core/l10n/PluralRule.h"
#include "core/l10n/ToolkitTranslations.h"

#include <QCoreApplication>

namespace {

// Supplies the texts the user sees, in the current language, with an English default for each
// built into the code. load() registers a catalogue and sets the current locale name, which later
// lookups go by. A text method passes its key, its arguments by position and the English default
// to _lookup(), or to _lookupCount() when the wording depends on a number. The default shows when
// the current locale has no catalogue or its catalogue lacks the key. The flag below is shared by
// load(), which sets it, and isLoaded(), which reads it.
bool &loadedFlag()
{
    static bool loaded = false;
    return loaded;
}

} // namespace

// Can be called before load(): the lookups then go by the registry's own default name, and the
// English defaults stand in where no catalogue answers. A reference kept by a caller stays usable
// after a change of language.
const S &S::current()
{
    // S holds no strings of its own, so one instance serves every locale.
    static const S instance;
    return instance;
}

// Tells that load() has run, not that a catalogue was found, since load() sets the flag whatever
// initializeMessages() returns. Nothing here sets it back to false.
bool S::isLoaded()
{
    return loadedFlag();
}

// Brings language and country into one name and uses it for all the steps: "zh" and "hk" give
// "zh_hk", then "zh_HK". Texts fetched earlier are plain strings and keep their old language, so a
// caller has to fetch them again after a change.
const S &S::load(const QString &language, const QString &country)
{
    const QString name = LocaleName::canonicalize(LocaleName::fromParts(language, country));
    // Registration comes before the name is made current, so a lookup under the new name finds its
    // catalogue. The result is not needed: where no catalogue exists, the lookups find nothing and
    // the English defaults show.
    MessagesAll::initializeMessages(name);
    MessageRegistry::setCurrentLocaleName(name);
    loadedFlag() = true;
    // Qt keeps its installed translators with the application object. Without one, as in a plain
    // unit test, this step is left out and the texts of S still change language.
    if (QCoreApplication::instance())
        ToolkitTranslations::install(name);
    return current();
}

// Hands the two codes of the locale to the other overload. German in Austria gives "de" and "AT",
// so the name becomes "de_AT" and its texts come from the "de" catalogue by way of the language
// part.
const S &S::load(const QLocale &locale)
{
    return load(QLocale::languageToCode(locale.language()), QLocale::territoryToCode(locale.territory()));
}

QString S::delete_failed() const
{
    return _lookup(QStringLiteral("delete_failed"), {}, QStringLiteral("The deletion failed. Please try again."));
}

// The name that was set, not that of the catalogue that answers: after load("de", "AT") this is
// "de_AT" although the texts come from "de".
QString S::localeName()
{
    return MessageRegistry::currentLocaleName();
}

// The default is a finished text with the arguments already in it, because placeholders are filled
// only in catalogue texts. Callers build it on each call, even when the catalogue has the key. An
// empty catalogue text counts as found and shows as empty; the default replaces only a lookup that
// gave nothing.
QString S::_lookup(const QString &key, const QStringList &arguments, const QString &englishDefault)
{
    return MessageRegistry::lookup(key, arguments).value_or(englishDefault);
}

// Two separate choices are made for one count. The English default is chosen here, while the
// catalogue's form is chosen by Message under the rule of the catalogue's own language. The count
// becomes the first argument and `moreArguments` follow, so a catalogue entry has to declare its
// count parameter first.
QString S::_lookupCount(const QString &key, qint64 count, const QStringList &moreArguments, const QString &englishOne,
                        const QString &englishOther)
{
    // The fallback is English whatever the current locale is, so it needs the English rule. Under
    // the Chinese rule a count of 1 would be "other" and the default would read "1 runs".
    const bool one = PluralRule::english().categoryOf(count) == PluralCategory::One;
    // The number is written as bare digits, 1234 as "1234", so that Message can read it back as a
    // whole number. With a group separator it could not, and the "other" form would be taken.
    return _lookup(key, QStringList{QString::number(count)} + moreArguments, one ? englishOne : englishOther);
}

// Both English texts are built before one is chosen. A count of 1 takes the fixed text, 0 gives "0
// questions" and 12 gives "12 questions".
QString S::count_questions(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_questions"), count, {}, QStringLiteral("1 question"),
                        QString::number(count) + QStringLiteral(" questions"));
}

// Has a key apart from count_images(), so a catalogue can word pictures and images differently.
QString S::count_pictures(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_pictures"), count, {}, QStringLiteral("1 picture"),
                        QString::number(count) + QStringLiteral(" pictures"));
}

QString S::count_images(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_images"), count, {}, QStringLiteral("1 image"),
                        QString::number(count) + QStringLiteral(" images"));
}

// For example, with a catalogue form "{count} runs" and a count of 3, the argument list is "3",
// the rule gives "other" and the text is "3 runs". With no such key the default gives the same
// words.
QString S::count_runs(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_runs"), count, {}, QStringLiteral("1 run"),
                        QString::number(count) + QStringLiteral(" runs"));
}

// A full phrase rather than count_runs() with a word added, as the adjective may change or move
// with the number in another language.
QString S::count_finished_runs(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_finished_runs"), count, {}, QStringLiteral("1 finished run"),
                        QString::number(count) + QStringLiteral(" finished runs"));
}

// `url` is inserted as given, in the catalogue text and in the default alike. The default carries
// the two start commands in its wording, so a change of the make target or of the service name has
// to be made here and in the catalogues.
QString S::account_unreachable(const QString &url) const
{
    return _lookup(QStringLiteral("account_unreachable"), {url},
                   QStringLiteral("The account service at ") + url
                       + QStringLiteral(" cannot be reached. Start it (from the sources: make run; with the package: "
                                        "systemctl enable --now quizmere-server) and try again."));
}

// The count is in seconds and is not converted: 1 gives "in 1 second." and 90 gives "in 90
// seconds.", not a minute and a half.
QString S::account_too_many_attempts(qint64 seconds) const
{
    return _lookupCount(QStringLiteral("account_too_many_attempts"), seconds, {},
                        QStringLiteral("Too many attempts. Please try again in 1 second."),
                        QStringLiteral("Too many attempts. Please try again in ") + QString::number(seconds)
                            + QStringLiteral(" seconds."));
}

// Names no number, so it needs no plural form. It suits a caller that has no seconds to pass to
// account_too_many_attempts().
QString S::account_too_many_attempts_later() const
{
    return _lookup(QStringLiteral("account_too_many_attempts_later"), {},
                   QStringLiteral("Too many attempts. Please wait a few minutes and try again."));
}

QString S::count_stored_runs(qint64 count) const
{
    return _lookupCount(QStringLiteral("count_stored_runs"), count, {}, QStringLiteral("1 stored run"),
                        QString::number(count) + QStringLiteral(" stored runs"));
}

// Key and default happen to be the same word but do different work. Changing the default alters
// only the fallback; changing the key alone makes the lookup miss, and English then shows in the
// other languages too.
QString S::Accept() const
{
    return _lookup(QStringLiteral("Accept"), {}, QStringLiteral("Accept"));
}

QString S::Cancel() const
{
    return _lookup(QStringLiteral("Cancel"), {}, QStringLiteral("Cancel"));
}

QString S::Correct_answers() const
{
    return _lookup(QStringLiteral("Correct_answers"), {}, QStringLiteral("Correct answers"));
}

QString S::Date() const
{
    return _lookup(QStringLiteral("Date"), {}, QStringLiteral("Date"));
}

QString S::End() const
{
    return _lookup(QStringLiteral("End"), {}, QStringLiteral("End"));
}

QString S::Entire_Exam() const
{
    return _lookup(QStringLiteral("Entire_Exam"), {}, QStringLiteral("Entire Exam"));
}

// The default ends in a colon and a space, so a value appended to it needs no separator of its
// own.
QString S::Exam() const
{
    return _lookup(QStringLiteral("Exam"), {}, QStringLiteral("Exam: "));
}

// The default puts two spaces between the code and the word: "AB-1" gives "AB-1  Test". An empty
// code leaves the two spaces in front.
QString S::ExamCode_Test(const QString &code) const
{
    return _lookup(QStringLiteral("ExamCode_Test"), {code},
                   code + QStringLiteral("  Test"));
}

QString S::Exam_Details() const
{
    return _lookup(QStringLiteral("Exam_Details"), {}, QStringLiteral("Exam Details"));
}

QString S::Mode() const
{
    return _lookup(QStringLiteral("Mode"), {}, QStringLiteral("Mode"));
}

// txt_next() has the same English word under another key. The two are translated apart, so a
// change to one leaves the other as it is.
QString S::Next() const
{
    return _lookup(QStringLiteral("Next"), {}, QStringLiteral("Next"));
}

QString S::Partial_Exam() const
{
    return _lookup(QStringLiteral("Partial_Exam"), {}, QStringLiteral("Partial Exam"));
}

QString S::Previous() const
{
    return _lookup(QStringLiteral("Previous"), {}, QStringLiteral("Previous"));
}

QString S::Questions() const
{
    return _lookup(QStringLiteral("Questions"), {}, QStringLiteral("Questions"));
}

QString S::Questions_Range() const
{
    return _lookup(QStringLiteral("Questions_Range"), {}, QStringLiteral("Questions Range"));
}

// The space at the end is part of the default. A comparison with "Random" fails, and text appended
// to it stays apart.
QString S::Random() const
{
    return _lookup(QStringLiteral("Random"), {}, QStringLiteral("Random "));
}

QString S::Retake_Exam() const
{
    return _lookup(QStringLiteral("Retake_Exam"), {}, QStringLiteral("Retake Exam"));
}

QString S::Score_Report() const
{
    return _lookup(QStringLiteral("Score_Report"), {}, QStringLiteral("Score Report"));
}

QString S::Setting() const
{
    return _lookup(QStringLiteral("Setting"), {}, QStringLiteral("Setting"));
}

// Ends in a space like Random(), so the default is one character longer than the words shown.
QString S::Show_Answer() const
{
    return _lookup(QStringLiteral("Show_Answer"), {}, QStringLiteral("Show Answer "));
}

QString S::Start() const
{
    return _lookup(QStringLiteral("Start"), {}, QStringLiteral("Start"));
}

QString S::Submit() const
{
    return _lookup(QStringLiteral("Submit"), {}, QStringLiteral("Submit"));
}

QString S::Takes() const
{
    return _lookup(QStringLiteral("Takes"), {}, QStringLiteral("Takes"));
}

QString S::Version() const
{
    return _lookup(QStringLiteral("Version"), {}, QStringLiteral("Version"));
}

QString S::Your_Score() const
{
    return _lookup(QStringLiteral("Your_Score"), {}, QStringLiteral("Your Score"));
}

QString S::about() const
{
    return _lookup(QStringLiteral("about"), {}, QStringLiteral("About"));
}

// The whole paragraph is one entry without arguments, so a translation may split or order its
// sentences freely.
QString S::about_summary() const
{
    return _lookup(QStringLiteral("about_summary"), {}, QStringLiteral("Practice for IT certification exams: import exam files, take practice runs and keep a history of your scores."));
}

QString S::about_license() const
{
    return _lookup(QStringLiteral("about_license"), {}, QStringLiteral("License"));
}

// The terms named here have to agree with the licence line at the head of the source files,
// GPL-3.0-or-later: version 3 or any later one.
QString S::about_license_notice() const
{
    return _lookup(QStringLiteral("about_license_notice"), {}, QStringLiteral("Quizmere is free software: you may redistribute and modify it under the terms of the GNU General Public License, version 3 or (at your option) any later version. It comes with ABSOLUTELY NO WARRANTY."));
}

// Showing and hiding have a key each, here and in about_hide_license(). The caller picks one by
// the current state, and neither text is built from the other.
QString S::about_show_license() const
{
    return _lookup(QStringLiteral("about_show_license"), {}, QStringLiteral("Show license text"));
}

QString S::about_hide_license() const
{
    return _lookup(QStringLiteral("about_hide_license"), {}, QStringLiteral("Hide license text"));
}

QString S::about_license_text() const
{
    return _lookup(QStringLiteral("about_license_text"), {}, QStringLiteral("License text"));
}

QString S::about_third_party() const
{
    return _lookup(QStringLiteral("about_third_party"), {}, QStringLiteral("Third-party components"));
}

QString S::about_user_guide() const
{
    return _lookup(QStringLiteral("about_user_guide"), {}, QStringLiteral("User guide"));
}

// Starts in lower case and without a full stop, so it can stand as a value behind a label. It
// spells out the path of the guide in the sources and has to follow if that file moves.
QString S::about_user_guide_missing() const
{
    return _lookup(QStringLiteral("about_user_guide_missing"), {}, QStringLiteral("not installed (docs/user-guide.md in the Quizmere sources)"));
}

// A single word for a general choice; all_questions() is the longer text under its own key, for
// places where the noun is needed.
QString S::all() const
{
    return _lookup(QStringLiteral("all"), {}, QStringLiteral("All"));
}

QString S::all_questions() const
{
    return _lookup(QStringLiteral("all_questions"), {}, QStringLiteral("All Questions"));
}

// Ends in a colon with no space, as correct_answer() does, while your_answer() has a space after
// its colon. Code that joins a value to any of them has to allow for the difference.
QString S::answer() const
{
    return _lookup(QStringLiteral("answer"), {}, QStringLiteral("Answer:"));
}

QString S::correct_answer() const
{
    return _lookup(QStringLiteral("correct_answer"), {}, QStringLiteral("Correct answer:"));
}

// The program's name is looked up like any other text, so a catalogue can replace it.
// txt_login_title() repeats the name under its own key, and a new name has to be entered in both.
QString S::appTitle() const
{
    return _lookup(QStringLiteral("appTitle"), {}, QStringLiteral("Quizmere"));
}

QString S::appearance() const
{
    return _lookup(QStringLiteral("appearance"), {},
                   QStringLiteral("Appearance"));
}

QString S::appearance_dark() const
{
    return _lookup(QStringLiteral("appearance_dark"), {},
                   QStringLiteral("Dark"));
}

QString S::appearance_high_contrast() const
{
    return _lookup(QStringLiteral("appearance_high_contrast"), {},
                   QStringLiteral("High contrast"));
}

QString S::appearance_light() const
{
    return _lookup(QStringLiteral("appearance_light"), {},
                   QStringLiteral("Light"));
}

// The bracket tells how this choice differs from the fixed ones: the look is taken from the
// desktop instead of being named here.
QString S::appearance_system() const
{
    return _lookup(QStringLiteral("appearance_system"), {},
                   QStringLiteral("System (follows the desktop)"));
}

QString S::appearance_theme() const
{
    return _lookup(QStringLiteral("appearance_theme"), {},
                   QStringLiteral("Theme"));
}

// The key has to match the catalogue letter for letter. A change to its spelling here alone would
// make the lookup miss and bring up the English default in every language.
QString S::cancle_exam() const
{
    return _lookup(QStringLiteral("cancle_exam"), {}, QStringLiteral("Cancel Exam"));
}

// The label comes first and the text second, in the argument list as in the default: "B" and
// "Router" give "Choice B: Router". Both are strings, so the compiler does not notice a swap.
QString S::choice_accessible_name(const QString &label, const QString &text) const
{
    return _lookup(QStringLiteral("choice_accessible_name"), {label, text},
                   QStringLiteral("Choice ") + label + QStringLiteral(": ") + text);
}

// txt_login_confim_pwd() has the same English text under another key; a new wording meant for both
// has to be entered twice.
QString S::comfrim_password() const
{
    return _lookup(QStringLiteral("comfrim_password"), {}, QStringLiteral("Confirm Password"));
}

// The underscore is there because `continue` is a C++ keyword. Here the key carries it as well.
QString S::continue_() const
{
    return _lookup(QStringLiteral("continue_"), {}, QStringLiteral("Continue"));
}

// The method needs the underscore because `delete` is a keyword, but the key is "delete" without
// it, unlike in continue_(). A key derived from the method name would miss.
QString S::delete_() const
{
    return _lookup(QStringLiteral("delete"), {}, QStringLiteral("Delete"));
}

QString S::delete_axo_files() const
{
    return _lookup(QStringLiteral("delete_axo_files"), {}, QStringLiteral("Delete Axo Files"));
}

// Asks about the exam file, while delete_the_exam_history() asks about the history. The two
// questions name different data, so a dialog has to take the one that matches what it deletes.
QString S::delete_the_exam_flie() const
{
    return _lookup(QStringLiteral("delete_the_exam_flie"), {}, QStringLiteral("Delete the exam file?"));
}

QString S::delete_the_exam_history() const
{
    return _lookup(QStringLiteral("delete_the_exam_history"), {}, QStringLiteral("Delete the exam history?"));
}

// The number is shown as passed, with nothing added: 1 gives "Tile 1" and 0 gives "Tile 0". A
// caller that counts from zero has to add one itself.
QString S::drag_tile_number(int number) const
{
    return _lookup(QStringLiteral("drag_tile_number"), {QString::number(number)},
                   QStringLiteral("Tile ") + QString::number(number));
}

// Number first, then the label of what lies there: 3 and "Router" give "Target 3: Router". With an
// empty label the default would end in a bare colon and space; drop_target_number() is the text
// without that part.
QString S::drop_target_holding(int number, const QString &label) const
{
    return _lookup(QStringLiteral("drop_target_holding"), {QString::number(number), label},
                   QStringLiteral("Target ") + QString::number(number) + QStringLiteral(": ") + label);
}

QString S::drop_target_number(int number) const
{
    return _lookup(QStringLiteral("drop_target_number"), {QString::number(number)},
                   QStringLiteral("Target ") + QString::number(number));
}

// The default is in lower case; txt_login_usrname() has the same word with a capital under another
// key.
QString S::email() const
{
    return _lookup(QStringLiteral("email"), {}, QStringLiteral("email"));
}

QString S::email_is_already_exists() const
{
    return _lookup(QStringLiteral("email_is_already_exists"), {}, QStringLiteral("Email already exists"));
}

QString S::end_exam() const
{
    return _lookup(QStringLiteral("end_exam"), {}, QStringLiteral("End Exam"));
}

QString S::exams() const
{
    return _lookup(QStringLiteral("exams"), {}, QStringLiteral("Exams"));
}

QString S::exams_list() const
{
    return _lookup(QStringLiteral("exams_list"), {}, QStringLiteral("Exams List"));
}

QString S::exit() const
{
    return _lookup(QStringLiteral("exit"), {}, QStringLiteral("Exit"));
}

QString S::history() const
{
    return _lookup(QStringLiteral("history"), {}, QStringLiteral("History"));
}

// Like the tile and target texts, this shows the number unchanged, so 2 gives "Area 2".
QString S::hot_area_number(int number) const
{
    return _lookup(QStringLiteral("hot_area_number"), {QString::number(number)},
                   QStringLiteral("Area ") + QString::number(number));
}

// The shorter of two captions; import_axo_file() adds the noun. The file ending is part of the
// words in both.
QString S::import_axo() const
{
    return _lookup(QStringLiteral("import_axo"), {}, QStringLiteral("Import .axo"));
}

QString S::import_axo_file() const
{
    return _lookup(QStringLiteral("import_axo_file"), {}, QStringLiteral("Import .axo file"));
}

QString S::import_downloading_images() const
{
    return _lookup(QStringLiteral("import_downloading_images"), {}, QStringLiteral("Downloading images"));
}

// Repeats the English of Cancel() under its own key, so this dialog's button can be reworded
// without touching the others.
QString S::import_duplicate_cancel() const
{
    return _lookup(QStringLiteral("import_duplicate_cancel"), {}, QStringLiteral("Cancel"));
}

// The question names both effects of a yes, the overwriting and the new download of the images. It
// has to change together with what the caller does on a yes.
QString S::import_duplicate_message() const
{
    return _lookup(QStringLiteral("import_duplicate_message"), {}, QStringLiteral("This exam already exists. Do you want to overwrite it and re-download all images?"));
}

QString S::import_duplicate_overwrite() const
{
    return _lookup(QStringLiteral("import_duplicate_overwrite"), {}, QStringLiteral("Overwrite"));
}

QString S::import_duplicate_title() const
{
    return _lookup(QStringLiteral("import_duplicate_title"), {}, QStringLiteral("Exam already exists"));
}

QString S::import_exam_file() const
{
    return _lookup(QStringLiteral("import_exam_file"), {}, QStringLiteral("Import Exam File"));
}

// The general text for a failed import. Where the cause is a missing ID,
// import_missing_unique_code_message() says so, which tells the user that trying again with the
// same file will not help.
QString S::import_failed_message() const
{
    return _lookup(QStringLiteral("import_failed_message"), {}, QStringLiteral("The exam file could not be imported. Please check the file and try again."));
}

QString S::import_failed_title() const
{
    return _lookup(QStringLiteral("import_failed_title"), {}, QStringLiteral("Import failed"));
}

QString S::import_finishing() const
{
    return _lookup(QStringLiteral("import_finishing"), {}, QStringLiteral("Import complete, returning to home"));
}

QString S::import_missing_unique_code_message() const
{
    return _lookup(QStringLiteral("import_missing_unique_code_message"), {}, QStringLiteral("The exam file is missing a unique ID and cannot be imported."));
}

// This default ends in three dots, while the other import steps have none. A caller that adds dots
// of its own would double them here.
QString S::import_overwriting() const
{
    return _lookup(QStringLiteral("import_overwriting"), {}, QStringLiteral("Overwriting exam..."));
}

QString S::import_parsing_exam() const
{
    return _lookup(QStringLiteral("import_parsing_exam"), {}, QStringLiteral("Parsing exam file"));
}

// Says that the exam itself was stored, so it belongs to a partial success and not to an import
// that failed as a whole.
QString S::import_partial_images_message() const
{
    return _lookup(QStringLiteral("import_partial_images_message"), {}, QStringLiteral("The exam was imported, but some images may be missing."));
}

QString S::import_partial_images_title() const
{
    return _lookup(QStringLiteral("import_partial_images_title"), {}, QStringLiteral("Some images failed to download"));
}

QString S::import_preparing() const
{
    return _lookup(QStringLiteral("import_preparing"), {}, QStringLiteral("Preparing import"));
}

// Two plain numbers with no noun, so there is nothing to inflect and _lookup() is enough although
// counts are passed. 3 and 12 give "3 / 12". The finished part comes first, then the total.
QString S::import_progress_count(int done, int total) const
{
    return _lookup(QStringLiteral("import_progress_count"), {QString::number(done), QString::number(total)},
                   QString::number(done) + QStringLiteral(" / ") + QString::number(total));
}

// Announces a delay, not a failure: the import follows once the user has left the exam.
QString S::import_waits_for_run() const
{
    return _lookup(QStringLiteral("import_waits_for_run"), {},
                   QStringLiteral("The exam file will be imported when you leave this exam."));
}

QString S::incomplete() const
{
    return _lookup(QStringLiteral("incomplete"), {}, QStringLiteral("Incomplete"));
}

// The key_ texts tell what a shortcut does and leave out the key itself, so a change of key does
// not touch them. The run_ tooltips name the key and do have to change with it.
QString S::key_end_run() const
{
    return _lookup(QStringLiteral("key_end_run"), {},
                   QStringLiteral("End the run"));
}

QString S::key_next_question() const
{
    return _lookup(QStringLiteral("key_next_question"), {},
                   QStringLiteral("Next question"));
}

QString S::key_previous_question() const
{
    return _lookup(QStringLiteral("key_previous_question"), {},
                   QStringLiteral("Previous question"));
}

QString S::key_question_list() const
{
    return _lookup(QStringLiteral("key_question_list"), {},
                   QStringLiteral("Question list"));
}

QString S::key_show_shortcuts() const
{
    return _lookup(QStringLiteral("key_show_shortcuts"), {},
                   QStringLiteral("Show the keyboard shortcuts"));
}

// The title goes between the quotation marks as passed, so it has to be in the current language
// already: "Exams" gives Show the tab “Exams”. The curly marks stand in the source as they are,
// which needs the file to be read as UTF-8.
QString S::key_show_tab(const QString &tab) const
{
    return _lookup(QStringLiteral("key_show_tab"), {tab},
                   QStringLiteral("Show the tab “") + tab + QStringLiteral("”"));
}

QString S::key_text_larger() const
{
    return _lookup(QStringLiteral("key_text_larger"), {},
                   QStringLiteral("Larger question text"));
}

QString S::key_text_smaller() const
{
    return _lookup(QStringLiteral("key_text_smaller"), {},
                   QStringLiteral("Smaller question text"));
}

// Completes the set with key_text_larger() and key_text_smaller(): those two move the size by a
// step in one direction, this one names the way back.
QString S::key_text_usual() const
{
    return _lookup(QStringLiteral("key_text_usual"), {},
                   QStringLiteral("Usual question text size"));
}

QString S::language() const
{
    return _lookup(QStringLiteral("language"), {}, QStringLiteral("Language"));
}

QString S::loading() const
{
    return _lookup(QStringLiteral("loading"), {}, QStringLiteral("Loading......"));
}

// The invitation to mark; marked() names the state and mark_removed() reports the undoing, so the
// three are not interchangeable.
QString S::mark_question() const
{
    return _lookup(QStringLiteral("mark_question"), {}, QStringLiteral("Mark question"));
}

QString S::mark_removed() const
{
    return _lookup(QStringLiteral("mark_removed"), {}, QStringLiteral("Mark removed"));
}

QString S::marked() const
{
    return _lookup(QStringLiteral("marked"), {}, QStringLiteral("Marked"));
}

QString S::no() const
{
    return _lookup(QStringLiteral("no"), {}, QStringLiteral("No."));
}

QString S::paused() const
{
    return _lookup(QStringLiteral("paused"), {}, QStringLiteral("Paused"));
}

QString S::paused_sessions() const
{
    return _lookup(QStringLiteral("paused_sessions"), {}, QStringLiteral("Paused sessions"));
}

// The number five is part of the words, not an argument. If the average is to cover another number
// of runs, this text and its translations have to change with the calculation.
QString S::progress_average_last_five() const
{
    return _lookup(QStringLiteral("progress_average_last_five"), {}, QStringLiteral("Average of the last five"));
}

QString S::progress_best_score() const
{
    return _lookup(QStringLiteral("progress_best_score"), {}, QStringLiteral("Best score"));
}

QString S::progress_chart() const
{
    return _lookup(QStringLiteral("progress_chart"), {}, QStringLiteral("Score progress"));
}

// The run count picks the form and `latest`, `best` and `trend` follow it as the second to fourth
// arguments. For 3, "80", "90" and "rising" the default is "3 finished runs, latest 80 %, best 90
// %, rising". The scores arrive as text, so their rounding is up to the caller.
QString S::progress_chart_description(qint64 count, const QString &latest, const QString &best, const QString &trend) const
{
    // Both English forms end alike and differ only in "run" and "runs", so the shared end is built
    // once.
    const QString tail = QStringLiteral(", latest ") + latest + QStringLiteral(" %, best ") + best + QStringLiteral(" %, ") + trend;
    return _lookupCount(QStringLiteral("progress_chart_description"), count, {latest, best, trend},
                        QString::number(count) + QStringLiteral(" finished run") + tail,
                        QString::number(count) + QStringLiteral(" finished runs") + tail);
}

// In lower case, like progress_passed(), so that the word fits inside a sentence such as the one
// progress_point() builds.
QString S::progress_failed() const
{
    return _lookup(QStringLiteral("progress_failed"), {}, QStringLiteral("failed"));
}

// One of three trend words, with progress_rising() and progress_steady(). In lower case they fit
// as the `trend` of progress_chart_description().
QString S::progress_falling() const
{
    return _lookup(QStringLiteral("progress_falling"), {}, QStringLiteral("falling"));
}

QString S::progress_finished_runs() const
{
    return _lookup(QStringLiteral("progress_finished_runs"), {}, QStringLiteral("Finished runs"));
}

// The name stands at the end of the English text; a catalogue may place it elsewhere through its
// placeholder.
QString S::progress_figures_of(const QString &exam) const
{
    return _lookup(QStringLiteral("progress_figures_of"), {exam}, QStringLiteral("Study figures of ") + exam);
}

QString S::progress_not_yet() const
{
    return _lookup(QStringLiteral("progress_not_yet"), {}, QStringLiteral("Not yet"));
}

QString S::progress_pass_line() const
{
    return _lookup(QStringLiteral("progress_pass_line"), {}, QStringLiteral("Pass mark"));
}

QString S::progress_passed() const
{
    return _lookup(QStringLiteral("progress_passed"), {}, QStringLiteral("passed"));
}

// Six strings in a row, so a swap compiles without complaint and shows only on screen. For example
// "Net", "Monday", "80", "passed", "Random" and "12:30" give "Net, Monday: 80 %, passed, Random,
// 12:30". The percent sign comes from the text and must not be in `score`.
QString S::progress_point(const QString &exam, const QString &date, const QString &score, const QString &result, const QString &mode, const QString &time) const
{
    return _lookup(QStringLiteral("progress_point"), {exam, date, score, result, mode, time},
                   exam + QStringLiteral(", ") + date + QStringLiteral(": ") + score + QStringLiteral(" %, ") + result + QStringLiteral(", ") + mode + QStringLiteral(", ") + time);
}

// Like the five of progress_average_last_five(), the three is fixed in the words and has to agree
// with the number of runs the caller tests.
QString S::progress_readiness() const
{
    return _lookup(QStringLiteral("progress_readiness"), {}, QStringLiteral("Last three runs passed"));
}

QString S::progress_ready() const
{
    return _lookup(QStringLiteral("progress_ready"), {}, QStringLiteral("Ready"));
}

QString S::progress_rising() const
{
    return _lookup(QStringLiteral("progress_rising"), {}, QStringLiteral("rising"));
}

QString S::progress_steady() const
{
    return _lookup(QStringLiteral("progress_steady"), {}, QStringLiteral("steady"));
}

QString S::progress_time_practised() const
{
    return _lookup(QStringLiteral("progress_time_practised"), {}, QStringLiteral("Time practised"));
}

QString S::please_select_a_axo_file() const
{
    return _lookup(QStringLiteral("please_select_a_axo_file"), {}, QStringLiteral("Please select an axo file"));
}

// The current position comes before the total: 3 and 20 give "Question 3 of 20". Inside this
// method `all` is the number passed in, which hides the method all().
QString S::question_current_of_all(int current, int all) const
{
    return _lookup(QStringLiteral("question_current_of_all"), {QString::number(current), QString::number(all)},
                   QStringLiteral("Question ") + QString::number(current) + QStringLiteral(" of ") + QString::number(all));
}

// The number follows a colon instead of standing before the noun, so "Questions: 1" reads
// correctly and no plural form is needed.
QString S::questions_exam_count(int count) const
{
    return _lookup(QStringLiteral("questions_exam_count"), {QString::number(count)},
                   QStringLiteral("Questions: ") + QString::number(count));
}

QString S::quick_start() const
{
    return _lookup(QStringLiteral("quick_start"), {}, QStringLiteral("Quick start"));
}

QString S::register_account() const
{
    return _lookup(QStringLiteral("register_account"), {}, QStringLiteral("Register Account"));
}

QString S::register_failed() const
{
    return _lookup(QStringLiteral("register_failed"), {}, QStringLiteral("Register Failed!"));
}

QString S::reregistration_please() const
{
    return _lookup(QStringLiteral("reregistration_please"), {}, QStringLiteral("Re-registration Please"));
}

// Returns a caption and changes nothing, unlike MessageRegistry::reset(), which clears the
// registrations.
QString S::reset() const
{
    return _lookup(QStringLiteral("reset"), {}, QStringLiteral("Reset"));
}

QString S::shortcuts_close() const
{
    return _lookup(QStringLiteral("shortcuts_close"), {},
                   QStringLiteral("Close"));
}

// Stands in for an empty list of shortcuts, so that the user sees a sentence instead of a blank
// panel.
QString S::shortcuts_none() const
{
    return _lookup(QStringLiteral("shortcuts_none"), {},
                   QStringLiteral("This screen has no keys of its own."));
}

QString S::shortcuts_title() const
{
    return _lookup(QStringLiteral("shortcuts_title"), {},
                   QStringLiteral("Keyboard shortcuts"));
}

// One text for both directions, so it holds whether the answer is open or closed. Show_Answer()
// names just the one action.
QString S::show_hide_answer() const
{
    return _lookup(QStringLiteral("show_hide_answer"), {}, QStringLiteral("Show or hide the answer"));
}

QString S::suspend_exam() const
{
    return _lookup(QStringLiteral("suspend_exam"), {}, QStringLiteral("Suspend Exam"));
}

QString S::test_history() const
{
    return _lookup(QStringLiteral("test_history"), {}, QStringLiteral("Test History"));
}

QString S::test_tips() const
{
    return _lookup(QStringLiteral("test_tips"), {}, QStringLiteral("'After starting the test, if you quit, no grades will be recorded!"));
}

// Takes a whole percentage and writes a space before the sign, as the score texts do: 110 gives
// "Text size 110 %".
QString S::text_size_changed(int percent) const
{
    return _lookup(QStringLiteral("text_size_changed"), {QString::number(percent)},
                   QStringLiteral("Text size ") + QString::number(percent) + QStringLiteral(" %"));
}

QString S::tooltip_back() const
{
    return _lookup(QStringLiteral("tooltip_back"), {}, QStringLiteral("Back"));
}

QString S::tooltip_home() const
{
    return _lookup(QStringLiteral("tooltip_home"), {}, QStringLiteral("Home"));
}

QString S::tooltip_open_menu() const
{
    return _lookup(QStringLiteral("tooltip_open_menu"), {}, QStringLiteral("Open menu"));
}

QString S::txt_cancellation_btn() const
{
    return _lookup(QStringLiteral("txt_cancellation_btn"), {}, QStringLiteral("Account cancellation"));
}

QString S::txt_downloads() const
{
    return _lookup(QStringLiteral("txt_downloads"), {}, QStringLiteral("Download Files"));
}

QString S::txt_login_btn() const
{
    return _lookup(QStringLiteral("txt_login_btn"), {}, QStringLiteral("Login"));
}

QString S::txt_login_confim_pwd() const
{
    return _lookup(QStringLiteral("txt_login_confim_pwd"), {}, QStringLiteral("Confirm Password"));
}

// One message covers both mistakes, so it does not tell whether the email or the password was
// wrong.
QString S::txt_login_failed_msg() const
{
    return _lookup(QStringLiteral("txt_login_failed_msg"), {}, QStringLiteral("email or password error."));
}

QString S::txt_login_failed_title() const
{
    return _lookup(QStringLiteral("txt_login_failed_title"), {}, QStringLiteral("Login Failed!"));
}

QString S::txt_login_pwd() const
{
    return _lookup(QStringLiteral("txt_login_pwd"), {}, QStringLiteral("Password"));
}

// The limits of 8 and 16 are written into the sentence. They have to agree with the check that
// leads to this message, as nothing here ties the two together.
QString S::txt_login_pwd_err() const
{
    return _lookup(QStringLiteral("txt_login_pwd_err"), {}, QStringLiteral("The password must be a combination of 8 to 16 digits and characters"));
}

QString S::txt_login_pwd_hintText() const
{
    return _lookup(QStringLiteral("txt_login_pwd_hintText"), {}, QStringLiteral("your password"));
}

QString S::txt_login_title() const
{
    return _lookup(QStringLiteral("txt_login_title"), {}, QStringLiteral("Quizmere"));
}

QString S::txt_login_usrname() const
{
    return _lookup(QStringLiteral("txt_login_usrname"), {}, QStringLiteral("Email"));
}

QString S::txt_login_usrname_err() const
{
    return _lookup(QStringLiteral("txt_login_usrname_err"), {}, QStringLiteral("Input your email please!"));
}

// The same English words as your_email(), under another key; the two can differ in translation.
QString S::txt_login_usrname_hintText() const
{
    return _lookup(QStringLiteral("txt_login_usrname_hintText"), {}, QStringLiteral("your email"));
}

QString S::txt_logout_btn() const
{
    return _lookup(QStringLiteral("txt_logout_btn"), {}, QStringLiteral("Logout"));
}

QString S::txt_memberCenter() const
{
    return _lookup(QStringLiteral("txt_memberCenter"), {}, QStringLiteral("Member Center"));
}

QString S::txt_modify_pwd_btn() const
{
    return _lookup(QStringLiteral("txt_modify_pwd_btn"), {}, QStringLiteral("Change Password"));
}

QString S::txt_modify_pwd_done() const
{
    return _lookup(QStringLiteral("txt_modify_pwd_done"), {}, QStringLiteral("Password Changed!"));
}

QString S::txt_next() const
{
    return _lookup(QStringLiteral("txt_next"), {}, QStringLiteral("Next"));
}

QString S::txt_ok() const
{
    return _lookup(QStringLiteral("txt_ok"), {}, QStringLiteral("OK"));
}

QString S::view() const
{
    return _lookup(QStringLiteral("view"), {}, QStringLiteral("View"));
}

QString S::warning() const
{
    return _lookup(QStringLiteral("warning"), {}, QStringLiteral("Warning:"));
}

// Here the colon is followed by a space, so the answer can be appended directly. answer() and
// correct_answer() need the space from the caller.
QString S::your_answer() const
{
    return _lookup(QStringLiteral("your_answer"), {}, QStringLiteral("Your answer: "));
}

QString S::your_email() const
{
    return _lookup(QStringLiteral("your_email"), {}, QStringLiteral("your email"));
}

QString S::your_name() const
{
    return _lookup(QStringLiteral("your_name"), {}, QStringLiteral("Your Name"));
}

// The key in brackets is plain text and is not read from the shortcut. If Escape stops closing the
// list, this text and its translations have to be changed by hand. run_end_tooltip() names the
// same key for ending the run.
QString S::run_close_question_list() const
{
    return _lookup(QStringLiteral("run_close_question_list"), {},
                   QStringLiteral("Close the question list (Escape)"));
}

QString S::run_end_tooltip() const
{
    return _lookup(QStringLiteral("run_end_tooltip"), {},
                   QStringLiteral("End the run (Escape)"));
}

QString S::run_exam_unreadable() const
{
    return _lookup(QStringLiteral("run_exam_unreadable"), {},
                   QStringLiteral("The stored copy of this exam could not be read."));
}

// Names two keys for one step. run_previous_tooltip() is its mirror image with the left arrow and
// Page Up, so a change of keys usually touches both.
QString S::run_next_tooltip() const
{
    return _lookup(QStringLiteral("run_next_tooltip"), {},
                   QStringLiteral("Next question (Right arrow or Page Down)"));
}

// Gives the reason along with the refusal: the exam was read but is empty. For an exam that could
// not be read there is run_exam_unreadable().
QString S::run_no_questions() const
{
    return _lookup(QStringLiteral("run_no_questions"), {},
                   QStringLiteral("This exam has no questions, so there is nothing to start."));
}

QString S::run_previous_tooltip() const
{
    return _lookup(QStringLiteral("run_previous_tooltip"), {},
                   QStringLiteral("Previous question (Left arrow or Page Up)"));
}

QString S::run_question_list_tooltip() const
{
    return _lookup(QStringLiteral("run_question_list_tooltip"), {},
                   QStringLiteral("Question list (Ctrl+L)"));
}

QString S::run_range_first_question() const
{
    return _lookup(QStringLiteral("run_range_first_question"), {},
                   QStringLiteral("First question"));
}

QString S::run_range_last_question() const
{
    return _lookup(QStringLiteral("run_range_last_question"), {},
                   QStringLiteral("Last question"));
}

// Promises that the answers are kept and invites another try. It is true only while the caller
// still holds the unsaved answers, so they must not be dropped before this is shown. The same goes
// for run_save_failed_encoding() and run_save_overtaken().
QString S::run_save_failed_database() const
{
    return _lookup(QStringLiteral("run_save_failed_database"), {},
                   QStringLiteral("The run could not be written to the database (it may be read-only, or the disk may be full). Your answers are kept: please try again."));
}

QString S::run_save_failed_encoding() const
{
    return _lookup(QStringLiteral("run_save_failed_encoding"), {},
                   QStringLiteral("The answers could not be encoded for saving. Your answers are kept: please try again."));
}

// Concerns the list of exams, while run_exam_unreadable() concerns one stored exam. It also states
// that nothing was started, so it does not suit a run already under way.
QString S::run_exam_list_unreadable() const
{
    return _lookup(QStringLiteral("run_exam_list_unreadable"), {},
                   QStringLiteral("The exam list could not be read, so nothing was started. Please try again."));
}

// Not a fault of the disk or the data: the run had changed in the meantime and the save gave way.
// A new try can therefore succeed without the user changing anything.
QString S::run_save_overtaken() const
{
    return _lookup(QStringLiteral("run_save_overtaken"), {},
                   QStringLiteral("The run changed while it was being saved, so this save stored nothing. Your answers are kept: please try again."));
}

QString S::run_save_failed_title() const
{
    return _lookup(QStringLiteral("run_save_failed_title"), {},
                   QStringLiteral("Not saved"));
}

QString S::run_saving() const
{
    return _lookup(QStringLiteral("run_saving"), {},
                   QStringLiteral("Saving"));
}

QString S::timed_time_limit() const
{
    return _lookup(QStringLiteral("timed_time_limit"), {}, QStringLiteral("Time limit"));
}

// Names the unit as well, which timed_time_limit() leaves out, so the text makes sense for a
// number field without its surroundings.
QString S::timed_minutes_name() const
{
    return _lookup(QStringLiteral("timed_minutes_name"), {}, QStringLiteral("Time limit in minutes"));
}

QString S::timed_minutes_off() const
{
    return _lookup(QStringLiteral("timed_minutes_off"), {}, QStringLiteral("Switch the time limit on to set its minutes."));
}

// Begins with a space, so it can be put right behind a number: 90 gives "90 min". Trimming a
// translation would join the two.
QString S::timed_minutes_suffix() const
{
    return _lookup(QStringLiteral("timed_minutes_suffix"), {}, QStringLiteral(" min"));
}

// The number is fixed in the words, so this and timed_one_minute_left() need no count or plural
// form. Another warning time needs a text of its own.
QString S::timed_five_minutes_left() const
{
    return _lookup(QStringLiteral("timed_five_minutes_left"), {}, QStringLiteral("5 minutes left"));
}

QString S::timed_one_minute_left() const
{
    return _lookup(QStringLiteral("timed_one_minute_left"), {}, QStringLiteral("1 minute left"));
}

QString S::timed_time_up() const
{
    return _lookup(QStringLiteral("timed_time_up"), {}, QStringLiteral("Time is up"));
}

// `time` arrives as finished text: "12:30" gives "12:30 left". How hours and minutes are written
// is up to the caller.
QString S::timed_time_left(const QString &time) const
{
    return _lookup(QStringLiteral("timed_time_left"), {time}, time + QStringLiteral(" left"));
}

// The limit comes first, then the time used: "60:00" and "45:10" give "Time limit 60:00 · used
// 45:10". The escape stands for the middle dot and keeps the source line in ASCII.
QString S::timed_report_line(const QString &limit, const QString &used) const
{
    return _lookup(QStringLiteral("timed_report_line"), {limit, used},
                   QStringLiteral("Time limit ") + limit + QStringLiteral(" \u00b7 used ") + used);
}

// Differs from timed_mark_used() in the last word only, yet that word reverses the meaning of the
// time. A caller has to pass the remaining time here and the elapsed time there.
QString S::timed_mark_left(const QString &time) const
{
    return _lookup(QStringLiteral("timed_mark_left"), {time}, QStringLiteral("Timed run, ") + time + QStringLiteral(" left"));
}

QString S::timed_mark_used(const QString &time) const
{
    return _lookup(QStringLiteral("timed_mark_used"), {time}, QStringLiteral("Timed run, ") + time + QStringLiteral(" used"));
}

QString S::mistakes_breakdown() const
{
    return _lookup(QStringLiteral("mistakes_breakdown"), {}, QStringLiteral("By question kind"));
}

// One of four names for kinds of question, with multiple choice, drag and drop and hot area. A
// further kind would need its own key and method here.
QString S::mistakes_kind_single() const
{
    return _lookup(QStringLiteral("mistakes_kind_single"), {}, QStringLiteral("Single choice"));
}

QString S::mistakes_kind_multiple() const
{
    return _lookup(QStringLiteral("mistakes_kind_multiple"), {}, QStringLiteral("Multiple choice"));
}

QString S::mistakes_kind_drag() const
{
    return _lookup(QStringLiteral("mistakes_kind_drag"), {}, QStringLiteral("Drag and drop"));
}

QString S::mistakes_kind_hot() const
{
    return _lookup(QStringLiteral("mistakes_kind_hot"), {}, QStringLiteral("Hot area"));
}

QString S::mistakes_review_wrong() const
{
    return _lookup(QStringLiteral("mistakes_review_wrong"), {}, QStringLiteral("Review wrong answers"));
}

QString S::mistakes_retry_wrong() const
{
    return _lookup(QStringLiteral("mistakes_retry_wrong"), {}, QStringLiteral("Retry wrong answers"));
}

// Tells why the range has no effect: the questions are chosen by how often they were missed, not
// by their place in the exam.
QString S::mistakes_range_off() const
{
    return _lookup(QStringLiteral("mistakes_range_off"), {}, QStringLiteral("The questions missed most make the run: the range does not apply."));
}

QString S::mistakes_nothing_wrong() const
{
    return _lookup(QStringLiteral("mistakes_nothing_wrong"), {}, QStringLiteral("Nothing to retry: every question was answered correctly."));
}

QString S::wrong() const
{
    return _lookup(QStringLiteral("wrong"), {}, QStringLiteral("Wrong"));
}

QString S::mistakes_practise_missed() const
{
    return _lookup(QStringLiteral("mistakes_practise_missed"), {}, QStringLiteral("Practise the questions I missed most"));
}

QString S::mistakes_practise_count() const
{
    return _lookup(QStringLiteral("mistakes_practise_count"), {}, QStringLiteral("Number of questions"));
}

// Means that the finished runs were read and held no wrong answer. When they could not be read,
// mistakes_runs_not_counted() has to be shown instead, or a failure would look like a perfect
// record.
QString S::mistakes_nothing_missed() const
{
    return _lookup(QStringLiteral("mistakes_nothing_missed"), {}, QStringLiteral("No question was answered wrongly in the finished runs yet."));
}

QString S::mistakes_runs_not_counted() const
{
    return _lookup(QStringLiteral("mistakes_runs_not_counted"), {},
                   QStringLiteral("The earlier runs could not be read, so the questions missed most are not known."));
}

// Progress over the runs, finished part first: 2 and 10 give "Counting earlier runs: 2 of 10". The
// noun stands before the numbers, so no plural form is needed.
QString S::mistakes_counting_runs(qint64 done, qint64 total) const
{
    return _lookup(QStringLiteral("mistakes_counting_runs"), {QString::number(done), QString::number(total)},
                   QStringLiteral("Counting earlier runs: ") + QString::number(done) + QStringLiteral(" of ")
                       + QString::number(total));
}

// The escape is the single ellipsis character, not three full stops. By a common desktop
// convention it marks a command that asks for more before it acts, as in print_save_pdf() and
// print_exam().
QString S::print_print() const
{
    return _lookup(QStringLiteral("print_print"), {}, QStringLiteral("Print\u2026"));
}

QString S::print_save_pdf() const
{
    return _lookup(QStringLiteral("print_save_pdf"), {}, QStringLiteral("Save as PDF\u2026"));
}

QString S::print_exam() const
{
    return _lookup(QStringLiteral("print_exam"), {}, QStringLiteral("Print exam\u2026"));
}

QString S::print_preview() const
{
    return _lookup(QStringLiteral("print_preview"), {}, QStringLiteral("Preview"));
}

QString S::print_dialog_title() const
{
    return _lookup(QStringLiteral("print_dialog_title"), {}, QStringLiteral("Print or save as PDF"));
}

QString S::print_wrong_only() const
{
    return _lookup(QStringLiteral("print_wrong_only"), {}, QStringLiteral("Wrong answers only"));
}

QString S::print_with_answers() const
{
    return _lookup(QStringLiteral("print_with_answers"), {}, QStringLiteral("With answers"));
}

// The paper still contains the answers, gathered in a key at the end, which the text says so that
// nobody takes it for a sheet without any.
QString S::print_without_answers() const
{
    return _lookup(QStringLiteral("print_without_answers"), {}, QStringLiteral("Without answers, answer key at the end"));
}

QString S::print_review_heading() const
{
    return _lookup(QStringLiteral("print_review_heading"), {}, QStringLiteral("Run review"));
}

QString S::print_sheet_heading() const
{
    return _lookup(QStringLiteral("print_sheet_heading"), {}, QStringLiteral("Questions and answers"));
}

QString S::print_paper_heading() const
{
    return _lookup(QStringLiteral("print_paper_heading"), {}, QStringLiteral("Practice test"));
}

// The number alone, without the total that question_current_of_all() adds: 7 gives "Question 7".
QString S::print_question(qint64 number) const
{
    return _lookup(QStringLiteral("print_question"), {QString::number(number)}, QStringLiteral("Question ") + QString::number(number));
}

QString S::print_correct() const
{
    return _lookup(QStringLiteral("print_correct"), {}, QStringLiteral("Correct"));
}

// In lower case, as it takes the place of an answer in a line, whereas print_correct() starts with
// a capital.
QString S::print_not_answered() const
{
    return _lookup(QStringLiteral("print_not_answered"), {}, QStringLiteral("not answered"));
}

QString S::print_explanation() const
{
    return _lookup(QStringLiteral("print_explanation"), {}, QStringLiteral("Explanation"));
}

QString S::print_answer_key() const
{
    return _lookup(QStringLiteral("print_answer_key"), {}, QStringLiteral("Answer key"));
}

// Page first, then the number of pages: 2 and 9 give "Page 2 of 9". Both have the same type, so a
// swap goes unnoticed by the compiler.
QString S::print_page_of(qint64 page, qint64 count) const
{
    return _lookup(QStringLiteral("print_page_of"), {QString::number(page), QString::number(count)}, QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ") + QString::number(count));
}

// Adds "done" to the wording of print_page_of(), since it reports progress and not the place of a
// page: 2 and 9 give "Page 2 of 9 done".
QString S::print_progress(qint64 page, qint64 count) const
{
    return _lookup(QStringLiteral("print_progress"), {QString::number(page), QString::number(count)}, QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ") + QString::number(count) + QStringLiteral(" done"));
}

QString S::print_progress_name() const
{
    return _lookup(QStringLiteral("print_progress_name"), {}, QStringLiteral("Printing"));
}

// The path is shown just as passed, without shortening and without quotation marks.
QString S::print_saved(const QString &path) const
{
    return _lookup(QStringLiteral("print_saved"), {path}, QStringLiteral("Saved ") + path);
}

// `reason` is inserted unchanged, so it appears in whatever language the caller has it.
QString S::print_failed(const QString &reason) const
{
    return _lookup(QStringLiteral("print_failed"), {reason}, QStringLiteral("Could not print: ") + reason);
}

// Follows the form of Qt's file dialog filters: a description, then the pattern in brackets. A
// translation may change the words but has to keep "(*.pdf)", or the dialog filters by something
// else.
QString S::print_pdf_filter() const
{
    return _lookup(QStringLiteral("print_pdf_filter"), {}, QStringLiteral("PDF files (*.pdf)"));
}

// Both values go into one arg() call, which replaces the markers in a single pass. With two calls
// in a row, a title containing "%2" would itself be filled with the computer's name. "Net" and
// "Laptop" give "Net (from Laptop)".
QString S::sync_copy_title(const QString &title, const QString &computer) const
{
    return _lookup(QStringLiteral("sync_copy_title"), {title, computer},
                   QStringLiteral("%1 (from %2)").arg(title, computer));
}

QString S::sync_now() const
{
    return _lookup(QStringLiteral("sync_now"), {}, QStringLiteral("Sync now"));
}

QString S::sync_state_off() const
{
    return _lookup(QStringLiteral("sync_state_off"), {}, QStringLiteral("Sync is off"));
}

QString S::sync_state_up_to_date() const
{
    return _lookup(QStringLiteral("sync_state_up_to_date"), {}, QStringLiteral("Up to date"));
}

// The state line for runs not sent yet: 1 gives "1 run waiting to be sent", 4 gives "4 runs
// waiting to be sent". For 0 it would read "0 runs waiting", where sync_state_up_to_date() says it
// better.
QString S::sync_state_waiting(qint64 count) const
{
    return _lookupCount(QStringLiteral("sync_state_waiting"), count, {}, QStringLiteral("1 run waiting to be sent"),
                        QString::number(count) + QStringLiteral(" runs waiting to be sent"));
}

QString S::sync_state_offline() const
{
    return _lookup(QStringLiteral("sync_state_offline"), {}, QStringLiteral("Offline: will send when the server answers"));
}

// `owner` is the account that sync is set up for, not the user who reads the line; swapping the
// two would turn the message around.
QString S::sync_state_not_owner(const QString &owner) const
{
    return _lookup(QStringLiteral("sync_state_not_owner"), {owner}, QStringLiteral("Sync is set up for %1 on this computer; your runs stay here").arg(owner));
}

QString S::sync_state_signed_out() const
{
    return _lookup(QStringLiteral("sync_state_signed_out"), {}, QStringLiteral("Sign in again to sync"));
}

// The server did answer here and said no, unlike in sync_state_offline(), where sending is still
// to come. The reason is added as received.
QString S::sync_state_refused(const QString &reason) const
{
    return _lookup(QStringLiteral("sync_state_refused"), {reason}, QStringLiteral("The server refused the runs: %1").arg(reason));
}

QString S::sync_password_title() const
{
    return _lookup(QStringLiteral("sync_password_title"), {}, QStringLiteral("Password for sync"));
}

// One of three texts that ask for the password and end in the same request. They differ in the
// cause: nothing kept yet, no keyring to keep it in, or a kept sign-in that has ended.
QString S::sync_password_none_kept() const
{
    return _lookup(QStringLiteral("sync_password_none_kept"), {}, QStringLiteral("This computer keeps no sign-in for sync yet: enter your password to sync."));
}

QString S::sync_password_no_keyring() const
{
    return _lookup(QStringLiteral("sync_password_no_keyring"), {}, QStringLiteral("No keyring answered on this computer, so the sign-in for sync cannot be kept: enter your password to sync."));
}

QString S::sync_password_ended() const
{
    return _lookup(QStringLiteral("sync_password_ended"), {}, QStringLiteral("The sign-in kept for sync has ended (you signed out on another computer or changed your password): enter your password to sync."));
}

// For a second attempt after a refused password; the three texts before it give the reason for
// asking in the first place.
QString S::sync_password_wrong() const
{
    return _lookup(QStringLiteral("sync_password_wrong"), {}, QStringLiteral("The password was not accepted: try again."));
}

QString S::sync_password_sign_in() const
{
    return _lookup(QStringLiteral("sync_password_sign_in"), {}, QStringLiteral("Sign in and sync"));
}

QString S::print_cancelled() const
{
    return _lookup(QStringLiteral("print_cancelled"), {}, QStringLiteral("Printing cancelled"));
}

QString S::sync_switch() const
{
    return _lookup(QStringLiteral("sync_switch"), {}, QStringLiteral("Sync my runs on this computer"));
}

// The time is formatted by the caller. Before the first sync there is none to insert, and
// sync_never() takes the place of this text.
QString S::sync_last_time(const QString &time) const
{
    return _lookup(QStringLiteral("sync_last_time"), {time}, QStringLiteral("Last synced: ") + time + QStringLiteral(""));
}

QString S::sync_never() const
{
    return _lookup(QStringLiteral("sync_never"), {}, QStringLiteral("Not synced yet"));
}

QString S::sync_remove_button() const
{
    return _lookup(QStringLiteral("sync_remove_button"), {}, QStringLiteral("Remove my runs from the server"));
}

QString S::sync_remove_title() const
{
    return _lookup(QStringLiteral("sync_remove_title"), {}, QStringLiteral("Remove your runs from the server?"));
}

// Spells out the extent of the removal: the server's runs go, those on the computers stay, and
// sync is turned off on this computer alone. It has to be kept in step with what a yes really
// does.
QString S::sync_remove_text(const QString &account) const
{
    return _lookup(QStringLiteral("sync_remove_text"), {account}, QStringLiteral("The server forgets every run of ") + account + QStringLiteral(". The runs on this computer and on your other computers stay there, and sync is turned off on this computer."));
}

QString S::sync_remove_confirm() const
{
    return _lookup(QStringLiteral("sync_remove_confirm"), {}, QStringLiteral("Remove"));
}

// The count is the number of runs removed. Zero takes the plural form, "0 runs removed from the
// server".
QString S::sync_removed(qint64 count) const
{
    return _lookupCount(QStringLiteral("sync_removed"), count, {}, QStringLiteral("1 run removed from the server"),
                        QString::number(count) + QStringLiteral(" runs removed from the server"));
}

QString S::sync_runs_arrived(qint64 count) const
{
    return _lookupCount(QStringLiteral("sync_runs_arrived"), count, {}, QStringLiteral("1 run from your other computers"),
                        QString::number(count) + QStringLiteral(" runs from your other computers"));
}

// The count comes first and the account follows as the second argument. 5 and "home" give "Send
// the 5 runs already on this computer to home?". The question mark directly follows the account in
// both English forms.
QString S::sync_offer_existing(qint64 count, const QString &account) const
{
    return _lookupCount(QStringLiteral("sync_offer_existing"), count, {account},
                        QStringLiteral("Send the 1 run already on this computer to ") + account + QLatin1Char('?'),
                        QStringLiteral("Send the ") + QString::number(count) + QStringLiteral(" runs already on this computer to ")
                            + account + QLatin1Char('?'));
}

QString S::sync_offer_send() const
{
    return _lookup(QStringLiteral("sync_offer_send"), {}, QStringLiteral("Send"));
}

// The second answer to sync_offer_existing(). "them" refers to the runs in that question, so the
// caption does not work without it.
QString S::sync_offer_keep() const
{
    return _lookup(QStringLiteral("sync_offer_keep"), {}, QStringLiteral("Keep them here"));
}

// In lower case and without a full stop, as a remark beside a run; import_to_continue() is the
// matching request to the user.
QString S::run_exam_not_here() const
{
    return _lookup(QStringLiteral("run_exam_not_here"), {}, QStringLiteral("exam not imported on this computer"));
}

QString S::import_to_continue() const
{
    return _lookup(QStringLiteral("import_to_continue"), {}, QStringLiteral("Import this exam to continue"));
}

// The counterpart of sync_removed() for a server that gave no answer, and therefore without a
// count.
QString S::sync_remove_offline() const
{
    return _lookup(QStringLiteral("sync_remove_offline"), {}, QStringLiteral("The server did not answer: nothing was removed"));
}
