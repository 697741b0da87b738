// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/MessageRegistry.h"
#include "core/l10n/MessagesAll.h"
#include "core/l10n/DesignerTexts.h"
#include "core/l10n/PluralRule.h"
#include "core/l10n/S.h"

#include <QSet>
#include <QTest>

// The seven catalogues as built into the program, and the accessor of every key a screen shows.
class TestMessageCatalogues : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before every test function and, for data-driven ones, before every
    // data row. That is what lets each row start with no language loaded, whatever the row before
    // it loaded.
    void init();

    // Qt Test pairs slots by name: the one ending in _data fills a table, and the slot without the
    // suffix then runs once per row. Renaming one of a pair without the other leaves the test
    // without its rows.
    void catalogueIsComplete_data();
    void catalogueIsComplete();
    void designerTextsAreComplete_data();
    void designerTextsAreComplete();
    // Has no _data partner, so it runs once and compares two catalogues in full.
    void hongKongAndTaiwanAreIdentical();
    void accessorReadsItsKey_data();
    void accessorReadsItsKey();
    void messagesWithArguments_data();
    void messagesWithArguments();
    void fixedTranslations_data();
    void fixedTranslations();
    void countsTakeTheLanguagesPluralForms_data();
    void countsTakeTheLanguagesPluralForms();

private:
    // Kept out of the private slots section, because Qt Test would otherwise run it as a test of
    // its own. The _data slots that need one row per language call it.
    static void addLocaleColumn();
};

namespace {

using Accessor = QString (S::*)() const;

// Pairs each catalogue key with the member function of S expected to return its text. The table is
// a local static, so it is built on first use and handed out by reference afterwards. The data
// rows refer to entries by position, and both the _data slot and the test read this same list. The
// Accessor type takes no arguments, so messages with placeholders cannot be entered here.
const QList<std::pair<QString, Accessor>> &accessors()
{
    // The key and the function name are usually spelled alike. The key "delete" is an exception:
    // delete is a reserved word in C++, so its accessor is delete_. For "continue_" the underscore
    // is part of the key itself.
    static const QList<std::pair<QString, Accessor>> table = {
        {"Accept", &S::Accept},
        {"Cancel", &S::Cancel},
        {"Correct_answers", &S::Correct_answers},
        {"Date", &S::Date},
        {"End", &S::End},
        {"Entire_Exam", &S::Entire_Exam},
        {"Exam", &S::Exam},
        {"Exam_Details", &S::Exam_Details},
        {"Mode", &S::Mode},
        {"Next", &S::Next},
        {"Partial_Exam", &S::Partial_Exam},
        {"Previous", &S::Previous},
        {"Questions", &S::Questions},
        {"Questions_Range", &S::Questions_Range},
        {"Random", &S::Random},
        {"Retake_Exam", &S::Retake_Exam},
        {"Score_Report", &S::Score_Report},
        {"Setting", &S::Setting},
        {"Show_Answer", &S::Show_Answer},
        {"Start", &S::Start},
        {"Submit", &S::Submit},
        {"Takes", &S::Takes},
        {"Version", &S::Version},
        {"Your_Score", &S::Your_Score},
        {"about", &S::about},
        {"about_summary", &S::about_summary},
        {"about_license", &S::about_license},
        {"about_license_notice", &S::about_license_notice},
        {"about_show_license", &S::about_show_license},
        {"about_hide_license", &S::about_hide_license},
        {"about_license_text", &S::about_license_text},
        {"about_third_party", &S::about_third_party},
        {"about_user_guide", &S::about_user_guide},
        {"about_user_guide_missing", &S::about_user_guide_missing},
        {"all", &S::all},
        {"all_questions", &S::all_questions},
        {"answer", &S::answer},
        {"appTitle", &S::appTitle},
        {"cancle_exam", &S::cancle_exam},
        {"comfrim_password", &S::comfrim_password},
        {"continue_", &S::continue_},
        {"delete", &S::delete_},
        {"delete_axo_files", &S::delete_axo_files},
        {"delete_failed", &S::delete_failed},
        {"delete_the_exam_flie", &S::delete_the_exam_flie},
        {"delete_the_exam_history", &S::delete_the_exam_history},
        {"email", &S::email},
        {"email_is_already_exists", &S::email_is_already_exists},
        {"end_exam", &S::end_exam},
        {"exams", &S::exams},
        {"exams_list", &S::exams_list},
        {"exit", &S::exit},
        {"history", &S::history},
        {"import_axo", &S::import_axo},
        {"import_axo_file", &S::import_axo_file},
        {"import_downloading_images", &S::import_downloading_images},
        {"import_duplicate_cancel", &S::import_duplicate_cancel},
        {"import_duplicate_message", &S::import_duplicate_message},
        {"import_duplicate_overwrite", &S::import_duplicate_overwrite},
        {"import_duplicate_title", &S::import_duplicate_title},
        {"import_exam_file", &S::import_exam_file},
        {"import_failed_message", &S::import_failed_message},
        {"import_failed_title", &S::import_failed_title},
        {"import_finishing", &S::import_finishing},
        {"import_missing_unique_code_message", &S::import_missing_unique_code_message},
        {"import_overwriting", &S::import_overwriting},
        {"import_parsing_exam", &S::import_parsing_exam},
        {"import_partial_images_message", &S::import_partial_images_message},
        {"import_partial_images_title", &S::import_partial_images_title},
        {"import_preparing", &S::import_preparing},
        {"import_waits_for_run", &S::import_waits_for_run},
        {"incomplete", &S::incomplete},
        {"language", &S::language},
        {"loading", &S::loading},
        {"mark_question", &S::mark_question},
        {"mark_removed", &S::mark_removed},
        {"marked", &S::marked},
        {"no", &S::no},
        {"paused", &S::paused},
        {"paused_sessions", &S::paused_sessions},
        {"progress_average_last_five", &S::progress_average_last_five},
        {"progress_best_score", &S::progress_best_score},
        {"progress_chart", &S::progress_chart},
        {"progress_failed", &S::progress_failed},
        {"progress_falling", &S::progress_falling},
        {"progress_finished_runs", &S::progress_finished_runs},
        {"progress_not_yet", &S::progress_not_yet},
        {"progress_pass_line", &S::progress_pass_line},
        {"progress_passed", &S::progress_passed},
        {"progress_readiness", &S::progress_readiness},
        {"progress_ready", &S::progress_ready},
        {"progress_rising", &S::progress_rising},
        {"progress_steady", &S::progress_steady},
        {"progress_time_practised", &S::progress_time_practised},
        {"please_select_a_axo_file", &S::please_select_a_axo_file},
        {"quick_start", &S::quick_start},
        {"register_account", &S::register_account},
        {"register_failed", &S::register_failed},
        {"reregistration_please", &S::reregistration_please},
        {"reset", &S::reset},
        {"show_hide_answer", &S::show_hide_answer},
        {"run_close_question_list", &S::run_close_question_list},
        {"run_end_tooltip", &S::run_end_tooltip},
        {"run_exam_unreadable", &S::run_exam_unreadable},
        {"run_next_tooltip", &S::run_next_tooltip},
        {"run_no_questions", &S::run_no_questions},
        {"run_previous_tooltip", &S::run_previous_tooltip},
        {"run_question_list_tooltip", &S::run_question_list_tooltip},
        {"run_range_first_question", &S::run_range_first_question},
        {"run_range_last_question", &S::run_range_last_question},
        {"run_save_failed_database", &S::run_save_failed_database},
        {"run_save_failed_encoding", &S::run_save_failed_encoding},
        {"run_save_failed_title", &S::run_save_failed_title},
        {"run_save_overtaken", &S::run_save_overtaken},
        {"run_exam_list_unreadable", &S::run_exam_list_unreadable},
        {"run_saving", &S::run_saving},
        {"suspend_exam", &S::suspend_exam},
        {"test_history", &S::test_history},
        {"test_tips", &S::test_tips},
        {"txt_cancellation_btn", &S::txt_cancellation_btn},
        {"txt_downloads", &S::txt_downloads},
        {"txt_login_btn", &S::txt_login_btn},
        {"txt_login_confim_pwd", &S::txt_login_confim_pwd},
        {"txt_login_failed_msg", &S::txt_login_failed_msg},
        {"txt_login_failed_title", &S::txt_login_failed_title},
        {"txt_login_pwd", &S::txt_login_pwd},
        {"txt_login_pwd_err", &S::txt_login_pwd_err},
        {"txt_login_pwd_hintText", &S::txt_login_pwd_hintText},
        {"txt_login_title", &S::txt_login_title},
        {"txt_login_usrname", &S::txt_login_usrname},
        {"txt_login_usrname_err", &S::txt_login_usrname_err},
        {"txt_login_usrname_hintText", &S::txt_login_usrname_hintText},
        {"txt_logout_btn", &S::txt_logout_btn},
        {"txt_memberCenter", &S::txt_memberCenter},
        {"txt_modify_pwd_btn", &S::txt_modify_pwd_btn},
        {"txt_modify_pwd_done", &S::txt_modify_pwd_done},
        {"txt_next", &S::txt_next},
        {"txt_ok", &S::txt_ok},
        {"view", &S::view},
        {"warning", &S::warning},
        {"your_answer", &S::your_answer},
        {"your_email", &S::your_email},
        {"your_name", &S::your_name},
        {"appearance", &S::appearance},
        {"appearance_dark", &S::appearance_dark},
        {"appearance_high_contrast", &S::appearance_high_contrast},
        {"appearance_light", &S::appearance_light},
        {"appearance_system", &S::appearance_system},
        {"appearance_theme", &S::appearance_theme},
        {"key_end_run", &S::key_end_run},
        {"key_next_question", &S::key_next_question},
        {"key_previous_question", &S::key_previous_question},
        {"key_question_list", &S::key_question_list},
        {"key_show_shortcuts", &S::key_show_shortcuts},
        {"key_text_larger", &S::key_text_larger},
        {"key_text_smaller", &S::key_text_smaller},
        {"key_text_usual", &S::key_text_usual},
        {"shortcuts_close", &S::shortcuts_close},
        {"shortcuts_none", &S::shortcuts_none},
        {"shortcuts_title", &S::shortcuts_title},
        {"timed_time_limit", &S::timed_time_limit},
        {"timed_minutes_name", &S::timed_minutes_name},
        {"timed_minutes_off", &S::timed_minutes_off},
        {"timed_minutes_suffix", &S::timed_minutes_suffix},
        {"timed_five_minutes_left", &S::timed_five_minutes_left},
        {"timed_one_minute_left", &S::timed_one_minute_left},
        {"timed_time_up", &S::timed_time_up},
        {"mistakes_breakdown", &S::mistakes_breakdown},
        {"mistakes_kind_single", &S::mistakes_kind_single},
        {"mistakes_kind_multiple", &S::mistakes_kind_multiple},
        {"mistakes_kind_drag", &S::mistakes_kind_drag},
        {"mistakes_kind_hot", &S::mistakes_kind_hot},
        {"mistakes_review_wrong", &S::mistakes_review_wrong},
        {"mistakes_retry_wrong", &S::mistakes_retry_wrong},
        {"mistakes_nothing_wrong", &S::mistakes_nothing_wrong},
        {"mistakes_range_off", &S::mistakes_range_off},
        {"wrong", &S::wrong},
        {"mistakes_practise_missed", &S::mistakes_practise_missed},
        {"mistakes_practise_count", &S::mistakes_practise_count},
        {"mistakes_nothing_missed", &S::mistakes_nothing_missed},
        {"mistakes_runs_not_counted", &S::mistakes_runs_not_counted},
        {"account_too_many_attempts_later", &S::account_too_many_attempts_later},
        {"correct_answer", &S::correct_answer},
        {"print_print", &S::print_print},
        {"print_save_pdf", &S::print_save_pdf},
        {"print_exam", &S::print_exam},
        {"print_preview", &S::print_preview},
        {"print_dialog_title", &S::print_dialog_title},
        {"print_wrong_only", &S::print_wrong_only},
        {"print_with_answers", &S::print_with_answers},
        {"print_without_answers", &S::print_without_answers},
        {"print_review_heading", &S::print_review_heading},
        {"print_sheet_heading", &S::print_sheet_heading},
        {"print_paper_heading", &S::print_paper_heading},
        {"print_correct", &S::print_correct},
        {"print_not_answered", &S::print_not_answered},
        {"print_explanation", &S::print_explanation},
        {"print_answer_key", &S::print_answer_key},
        {"print_progress_name", &S::print_progress_name},
        {"print_pdf_filter", &S::print_pdf_filter},
        {"print_cancelled", &S::print_cancelled},
        {"sync_now", &S::sync_now},
        {"sync_state_off", &S::sync_state_off},
        {"sync_state_up_to_date", &S::sync_state_up_to_date},
        {"sync_state_offline", &S::sync_state_offline},
        {"sync_state_signed_out", &S::sync_state_signed_out},
        {"sync_switch", &S::sync_switch},
        {"sync_never", &S::sync_never},
        {"sync_remove_button", &S::sync_remove_button},
        {"sync_remove_title", &S::sync_remove_title},
        {"sync_remove_confirm", &S::sync_remove_confirm},
        {"sync_remove_offline", &S::sync_remove_offline},
        {"sync_offer_send", &S::sync_offer_send},
        {"sync_offer_keep", &S::sync_offer_keep},
        {"sync_password_title", &S::sync_password_title},
        {"sync_password_none_kept", &S::sync_password_none_kept},
        {"sync_password_no_keyring", &S::sync_password_no_keyring},
        {"sync_password_ended", &S::sync_password_ended},
        {"sync_password_wrong", &S::sync_password_wrong},
        {"sync_password_sign_in", &S::sync_password_sign_in},
        {"run_exam_not_here", &S::run_exam_not_here},
        {"import_to_continue", &S::import_to_continue},
    };
    // The list lives until the program ends, so callers may hold on to the reference.
    return table;
}

// The keys whose messages take arguments. catalogueIsComplete() uses the list in both directions:
// a key named here must be a function message in every catalogue, and a key of the screens or the
// program that is not named here must be plain text. A new message with placeholders therefore has
// to be added here as well as to the catalogues. Designer keys are not looked up in this list.
const QStringList functionKeys = {"ExamCode_Test", "choice_accessible_name", "drag_tile_number", "drop_target_holding", "drop_target_number", "hot_area_number", "import_progress_count", "progress_chart_description", "progress_point", "question_current_of_all", "questions_exam_count",
                                  "key_show_tab", "text_size_changed",
                                  "timed_time_left", "timed_report_line", "timed_mark_left", "timed_mark_used",
                                  "mistakes_counting_runs", "count_questions", "count_pictures", "count_images",
                                  "count_runs", "count_finished_runs", "count_stored_runs", "progress_figures_of",
                                  "account_unreachable", "account_too_many_attempts",
                                  "print_question", "print_page_of", "print_progress", "print_saved", "print_failed",
                                  "sync_copy_title", "sync_state_waiting", "sync_state_not_owner", "sync_state_refused",
                                  "sync_last_time", "sync_remove_text", "sync_removed", "sync_runs_arrived", "sync_offer_existing"};

// Gives the tests a catalogue by its exact name, such as "zh_CN", as a reference they can use
// without checking. The QVERIFY macros leave the function with a plain return, which does not
// compile in a function that returns a value, so a missing catalogue ends the whole run through
// qFatal() instead.
const MessageLookup &catalogue(const QString &name)
{
    const MessageLookup *found = MessagesAll::_findExact(name);
    if (!found)
        qFatal("no catalogue %s", qPrintable(name));
    // Reached only with a non-null pointer, since qFatal() does not return.
    return *found;
}

} // namespace

void TestMessageCatalogues::init()
{
    // Drops what an earlier test or row loaded. The rows named "nothing loaded" and the first
    // comparison in accessorReadsItsKey() read S::current() and expect the English texts, which
    // would fail if another language were still loaded.
    MessageRegistry::reset();
}

void TestMessageCatalogues::addLocaleColumn()
{
    // The column has to be declared before the first row is added. Its name and type must match
    // the QFETCH in the tests that use these rows, otherwise the fetch fails at run time.
    QTest::addColumn<QString>("localeName");
    for (const QString &name : MessagesAll::localeNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestMessageCatalogues::catalogueIsComplete_data()
{
    // One row per language, so a fault in one catalogue is reported under that language's name and
    // the others are still checked.
    addLocaleColumn();
}

// Checks one catalogue from the outside in: first that it exists and carries its own name, then
// its set of keys, then each message's shape against the English one, and last a few texts whose
// exact characters matter. The first check that fails ends the row, so later faults in the same
// language show up only after the earlier one is mended.
void TestMessageCatalogues::catalogueIsComplete()
{
    QFETCH(QString, localeName);

    // Looks the catalogue up directly rather than through catalogue(), so that a missing one fails
    // this row with a message and lets the other languages run, where the helper would stop the
    // program.
    const MessageLookup *found = MessagesAll::_findExact(localeName);
    QVERIFY2(found, "the catalogue is missing or unreadable");
    // Guards against a catalogue filed under the wrong name, for example the texts of zh_TW being
    // returned when zh_HK is asked for.
    QCOMPARE(found->localeName(), localeName);

    // The 124 texts of the screens as designed, and the program's own texts beyond them
    // (tooltips, notes), which every catalogue carries as well.
    static const QStringList programKeys{
        "about",
        "about_summary",
        "about_license",
        "about_license_notice",
        "about_show_license",
        "about_hide_license",
        "about_license_text",
        "about_third_party",
        "about_user_guide",
        "about_user_guide_missing",
        "choice_accessible_name",
        "delete_failed",
        "drag_tile_number",
        "drop_target_holding",
        "drop_target_number",
        "hot_area_number",
        "import_waits_for_run",
        "mark_question",
        "progress_average_last_five",
        "progress_best_score",
        "progress_chart",
        "progress_chart_description",
        "progress_failed",
        "progress_falling",
        "progress_finished_runs",
        "progress_figures_of",
        "account_unreachable",
        "account_too_many_attempts",
        "account_too_many_attempts_later",
        "progress_not_yet",
        "progress_pass_line",
        "progress_passed",
        "progress_point",
        "progress_readiness",
        "progress_ready",
        "progress_rising",
        "progress_steady",
        "progress_time_practised",
        "run_close_question_list",
        "run_end_tooltip",
        "run_exam_unreadable",
        "run_next_tooltip",
        "run_no_questions",
        "run_previous_tooltip",
        "run_question_list_tooltip",
        "run_range_first_question",
        "run_range_last_question",
        "run_save_failed_database",
        "run_save_failed_encoding",
        "run_save_failed_title",
        "run_save_overtaken",
        "run_exam_list_unreadable",
        "run_saving",
        "show_hide_answer",
        "tooltip_back",
        "tooltip_home",
        "tooltip_open_menu",
        // the looks, the text size and the keyboard shortcuts
        "appearance",
        "appearance_dark",
        "appearance_high_contrast",
        "appearance_light",
        "appearance_system",
        "appearance_theme",
        "key_end_run",
        "key_next_question",
        "key_previous_question",
        "key_question_list",
        "key_show_shortcuts",
        "key_show_tab",
        "key_text_larger",
        "key_text_smaller",
        "key_text_usual",
        "shortcuts_close",
        "shortcuts_none",
        "shortcuts_title",
        "text_size_changed",
        // timed runs
        "timed_time_limit",
        "timed_minutes_name",
        "timed_minutes_off",
        "timed_minutes_suffix",
        "timed_five_minutes_left",
        "timed_one_minute_left",
        "timed_time_up",
        "timed_time_left",
        "timed_report_line",
        "timed_mark_left",
        "timed_mark_used",
        "mistakes_breakdown",
        "mistakes_kind_single",
        "mistakes_kind_multiple",
        "mistakes_kind_drag",
        "mistakes_kind_hot",
        "mistakes_review_wrong",
        "mistakes_retry_wrong",
        "mistakes_nothing_wrong",
        "mistakes_range_off",
        "wrong",
        "mistakes_practise_missed",
        "mistakes_practise_count",
        "mistakes_nothing_missed",
        "mistakes_runs_not_counted",
        "mistakes_counting_runs",
        // counts, in the plural forms of each language
        "count_questions",
        "count_pictures",
        "count_images",
        "count_runs",
        "count_finished_runs",
        "count_stored_runs",
        "print_print",
        "print_save_pdf",
        "print_exam",
        "print_preview",
        "print_dialog_title",
        "print_wrong_only",
        "print_with_answers",
        "print_without_answers",
        "print_review_heading",
        "print_sheet_heading",
        "print_paper_heading",
        "print_question",
        "print_correct",
        "print_not_answered",
        "print_explanation",
        "print_answer_key",
        "print_page_of",
        "print_progress",
        "print_progress_name",
        "print_saved",
        "print_failed",
        "print_pdf_filter",
        "print_cancelled",
        "sync_copy_title",
        "sync_now",
        "sync_state_off",
        "sync_state_up_to_date",
        "sync_state_waiting",
        "sync_state_offline",
        "sync_state_not_owner",
        "sync_state_signed_out",
        "sync_state_refused",
        "sync_switch",
        "sync_last_time",
        "sync_never",
        "sync_remove_button",
        "sync_remove_title",
        "sync_remove_text",
        "sync_password_title",
        "sync_password_none_kept",
        "sync_password_no_keyring",
        "sync_password_ended",
        "sync_password_wrong",
        "sync_password_sign_in",
        "sync_remove_confirm",
        "sync_remove_offline",
        "sync_removed",
        "sync_runs_arrived",
        "sync_offer_existing",
        "sync_offer_send",
        "sync_offer_keep",
        "run_exam_not_here",
        "import_to_continue",
    };
    // The exam designer's texts (designer_*) are checked on their own below.
    const QStringList allKeys = found->keys();
    // The designer's keys are left out of the count and of the checks on each message, but stay in
    // allKeys, so the comparison with the English key set further down still covers them.
    QStringList keys;
    for (const QString &key : allKeys) {
        // The prefix alone decides which group a key belongs to. A designer text named without it
        // would be counted among the program's keys and upset the total.
        if (!key.startsWith(QLatin1String("designer_")))
            keys.append(key);
    }
    // A key added to the catalogues must also be added to programKeys, or this total is off by
    // one. The list has to be free of duplicates for the same reason: a key entered twice raises
    // the expected number by two while the catalogue grows by one.
    QCOMPARE(keys.size(), 124 + programKeys.size());
    // The total alone would not notice one key being swapped for another, so each of the program's
    // keys is also looked for by name. The 124 others are not named here; the comparison with the
    // English keys ties them to that catalogue.
    for (const QString &key : programKeys)
        QVERIFY2(keys.contains(key), qPrintable(key));
    // Kept in a named variable because the set below is built from a begin and an end iterator,
    // and both must come from the same list.
    const QStringList englishKeys = catalogue("en").keys();
    // Compares as sets, so the order in which a catalogue lists its keys does not matter. A key
    // that is missing and a key that is surplus both fail, which the one-way loops elsewhere would
    // not show.
    QCOMPARE(QSet<QString>(allKeys.begin(), allKeys.end()), QSet<QString>(englishKeys.begin(), englishKeys.end()));

    for (const QString &key : keys) {
        const Message &message = found->messages().value(key);
        // Trimming applies to this check alone, so a text made of nothing but blanks counts as
        // empty while a text with a wanted blank at its end still passes.
        QVERIFY2(!message.pattern().trimmed().isEmpty(), qPrintable(key));
        // Fails both when a listed key has lost its arguments and when an unlisted key has gained
        // some.
        QCOMPARE(message.isFunction(), functionKeys.contains(key));
        if (message.isFunction()) {
            // The accessors are called the same way in every language, so a translation has to
            // declare the same parameters as the English message. In the row for "en" this
            // compares the catalogue with itself, and the placeholder check below does the real
            // work.
            QCOMPARE(message.parameters(), catalogue("en").messages().value(key).parameters());
            // A declared parameter must also be used. If one is called n, the pattern has to
            // contain {n} with the braces; a translation that dropped or misspelled it would
            // silently lose the value on screen.
            for (const QString &parameter : message.parameters())
                QVERIFY2(message.pattern().contains('{' + parameter + '}'), qPrintable(key));
        }
        // A count has exactly the forms its language tells apart, each with every placeholder.
        QCOMPARE(message.isPlural(), catalogue("en").messages().value(key).isPlural());
        // Whether a key is a count is settled by the English catalogue in the comparison just
        // before, so a language with a single form must still mark the message as plural. Messages
        // that are not plural have no forms to check and skip this block.
        if (message.isPlural()) {
            // The rule is chosen by the full locale name. A form too many fails just like one too
            // few: English and German tell one from many, as in "1 question" and "5 questions",
            // while the Japanese, Korean and Chinese texts tested below keep one wording for every
            // number.
            QCOMPARE(message.forms().keys(), PluralRule::forLocale(localeName).categories());
            // Going through the forms yields their texts and not their categories, which is why
            // the failure message prints the key together with the form's wording. Each form is
            // checked because a placeholder present in one form can still be missing from another.
            for (const QString &form : message.forms()) {
                for (const QString &parameter : message.parameters())
                    QVERIFY2(form.contains('{' + parameter + '}'), qPrintable(key + ": " + form));
            }
        }
    }

    // These texts end in exactly one blank, which is part of the text. The German "zufällig "
    // passes; the same word without the blank fails, and so does one with two. This catches a tool
    // or an editor that strips blanks at the end of a line.
    for (const char *key : {"Exam", "Random", "Show_Answer", "your_answer"}) {
        const QString text = found->lookupMessage(key).value();
        QVERIFY2(text.endsWith(' ') && !text.endsWith("  "), key);
    }
    // The apostrophe at the start is part of the text and has to survive both translation and
    // loading.
    QVERIFY(found->lookupMessage("test_tips").value().startsWith('\''));
    // The application's name is not translated, so each language must give the same string for the
    // title and for the sign-in heading.
    QCOMPARE(found->lookupMessage("appTitle"), QString("Quizmere"));
    QCOMPARE(found->lookupMessage("txt_login_title"), QString("Quizmere"));
    // Arguments are filled in by position: the first, "3", lands before the slash and the second,
    // "10", after it. The result is the same in every language.
    QCOMPARE(found->lookupMessage("import_progress_count", {"3", "10"}), QString("3 / 10"));
    // Expects six separate full stops, so a translation that uses the single ellipsis character
    // fails. If the text is shorter than six characters, right() returns all of it and the
    // comparison fails as well.
    QCOMPARE(found->lookupMessage("loading").value().right(6), QString("......"));
}

void TestMessageCatalogues::designerTextsAreComplete_data()
{
    // Uses the same rows as catalogueIsComplete(), so both tests report under the same language
    // names.
    addLocaleColumn();
}

// Every text of the exam designer is in every catalogue, with the English text's arguments,
// and its accessor reads it there.
void TestMessageCatalogues::designerTextsAreComplete()
{
    QFETCH(QString, localeName);
    // The English catalogue sets the list of keys. A designer key that exists only in a
    // translation is not noticed by this loop, but the set comparison in catalogueIsComplete()
    // catches it.
    const MessageLookup &english = catalogue("en");
    const MessageLookup &found = catalogue(localeName);
    // Counts the keys that really went through the checks, for the test after the loop.
    int designerKeys = 0;
    for (const QString &key : english.keys()) {
        if (!key.startsWith(QLatin1String("designer_")))
            continue;
        ++designerKeys;
        // Asked before value(), because looking up an absent key in a Qt map gives a default-built
        // entry, and the failure would then be reported as an empty text rather than a missing
        // one.
        QVERIFY2(found.messages().contains(key), qPrintable(key));
        const Message &message = found.messages().value(key);
        QVERIFY2(!message.pattern().trimmed().isEmpty(), qPrintable(key));
        QCOMPARE(message.parameters(), english.messages().value(key).parameters());
        for (const QString &parameter : message.parameters())
            QVERIFY2(message.pattern().contains('{' + parameter + '}'), qPrintable(key));
    }
    // Keeps the loop from passing by doing nothing. If the prefix changed or the designer texts
    // were not built in, every key would be skipped and no check would fail; with this line at
    // least 101 keys must have been seen.
    QVERIFY(designerKeys > 100);
    // Splits a catalogue name into the two arguments S::load() takes. For "zh_CN" the underscore
    // is at position 2, which gives "zh" and "CN"; for "de" indexOf() returns -1 and the language
    // is passed alone.
    const int separator = localeName.indexOf('_');
    // Called for its effect, and the returned object is not used. The comparisons below read
    // DesignerTexts::current(), so they also check that loading a language through S switches the
    // designer's texts along with it.
    separator < 0 ? S::load(localeName) : S::load(localeName.left(separator), localeName.mid(separator + 1));
    QCOMPARE(DesignerTexts::current().application_title(), found.lookupMessage("designer_application_title").value());
    // The accessor takes the number as an int, the catalogue lookup takes it as text. Both ways
    // must give the same sentence, which also shows that the accessor passes its arguments in the
    // catalogue's order.
    QCOMPARE(DesignerTexts::current().check_of_question(3, QStringLiteral("x")),
             found.lookupMessage("designer_check_of_question", {QStringLiteral("3"), QStringLiteral("x")}).value());
}

// Holds the two catalogues to the same content, so a correction to a text in one of them has to be
// made in the other too.
void TestMessageCatalogues::hongKongAndTaiwanAreIdentical()
{
    // Bound to a name so that cbegin() and cend() in the loop below work on one and the same
    // object.
    const auto &hongKong = catalogue("zh_HK").messages();
    const auto &taiwan = catalogue("zh_TW").messages();
    // Equal sizes, together with every Hong Kong key being found in the Taiwan catalogue, mean
    // that the two key sets are the same. Without this line a surplus key on the Taiwan side would
    // go unnoticed.
    QCOMPARE(hongKong.size(), taiwan.size());
    for (auto it = hongKong.cbegin(); it != hongKong.cend(); ++it) {
        QVERIFY2(taiwan.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(taiwan.value(it.key()).pattern(), it.value().pattern());
        QCOMPARE(taiwan.value(it.key()).parameters(), it.value().parameters());
        // Counts keep a text per plural category, so comparing patterns alone could miss a
        // difference in one of the forms.
        QCOMPARE(taiwan.value(it.key()).forms(), it.value().forms());
    }
}

// Makes one row per table entry and names it after its key, so a failure points straight at the
// accessor concerned.
void TestMessageCatalogues::accessorReadsItsKey_data()
{
    QTest::addColumn<QString>("key");
    // The row carries the entry's position and not the member function pointer itself, which keeps
    // the test data to plain types that Qt Test can store and print.
    QTest::addColumn<int>("index");
    for (int i = 0; i < accessors().size(); ++i)
        QTest::newRow(qPrintable(accessors().at(i).first)) << accessors().at(i).first << i;
}

// Checks one accessor against its key, first with nothing loaded and then in each language in
// turn. A wrong pairing in the table shows up as soon as the two texts differ in one of the
// languages.
void TestMessageCatalogues::accessorReadsItsKey()
{
    QFETCH(QString, key);
    QFETCH(int, index);
    const Accessor accessor = accessors().at(index).second;

    // Before any load the accessor gives its own English text, which is the en catalogue's.
    QCOMPARE((S::current().*accessor)(), catalogue("en").lookupMessage(key).value());

    // All languages share one row here, so the first one that differs ends the row and the ones
    // after it are not tried.
    for (const QString &name : MessagesAll::localeNames()) {
        const int separator = name.indexOf('_');
        const S &s = separator < 0 ? S::load(name) : S::load(name.left(separator), name.mid(separator + 1));
        // The expected text comes straight from the named catalogue and not through S, so loading
        // the wrong language cannot go unnoticed by being wrong on both sides.
        QCOMPARE((s.*accessor)(), catalogue(name).lookupMessage(key).value());
    }
}

// Spells out the finished sentences instead of reading them from the catalogues, so an unintended
// change to a catalogue text fails here even when all languages change together.
void TestMessageCatalogues::messagesWithArguments_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("examCodeTest");
    QTest::addColumn<QString>("questionOf");
    QTest::addColumn<QString>("questionCount");
    QTest::addColumn<QString>("progress");

    // QString() is a null string and stands for no load at all. The rows below pass "" as the
    // country, which is empty but not null, and the test relies on that difference.
    QTest::newRow("nothing loaded") << QString() << QString() << "AZ-900  Test" << "Question 3 of 40"
                                    << "Questions: 65" << "1 / 12";
    QTest::newRow("en") << "en" << "" << "AZ-900  Test" << "Question 3 of 40" << "Questions: 65" << "1 / 12";
    // The expected texts are compared character for character, spacing included: English, German
    // and Chinese have two blanks after the exam code, Japanese and Korean have one.
    QTest::newRow("de") << "de" << "" << "AZ-900  Prüfung" << "Fragen 3 von 40" << "Fragen: 65" << "1 / 12";
    // The catalogues go by jp and kr, not by the standard language codes ja and ko, so callers
    // have to pass these names.
    QTest::newRow("jp") << "jp" << "" << "AZ-900 テスト" << "質問 3 / 40" << "質問: 65" << "1 / 12";
    QTest::newRow("kr") << "kr" << "" << "AZ-900 테스트" << "질문 3 / 40" << "질문: 65" << "1 / 12";
    QTest::newRow("zh_CN") << "zh" << "CN" << "AZ-900  测试" << "问题 3 / 40" << "题目: 65" << "1 / 12";
    QTest::newRow("zh_HK") << "zh" << "HK" << "AZ-900  測試" << "問題 3 / 40" << "題目: 65" << "1 / 12";
    QTest::newRow("zh_TW") << "zh" << "TW" << "AZ-900  測試" << "問題 3 / 40" << "題目: 65" << "1 / 12";
    // A language without a catalogue must give the English texts, so the expected values equal
    // those of the "en" row.
    QTest::newRow("unknown locale") << "fr" << "FR" << "AZ-900  Test" << "Question 3 of 40" << "Questions: 65"
                                    << "1 / 12";
}

void TestMessageCatalogues::messagesWithArguments()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(QString, examCodeTest);
    QFETCH(QString, questionOf);
    QFETCH(QString, questionCount);
    QFETCH(QString, progress);

    // Asks isNull() and not isEmpty(), since only the row "nothing loaded" has a null language.
    // That row reads the state init() has left; the others load a language first.
    const S &s = language.isNull() ? S::current() : S::load(language, country);
    QCOMPARE(s.ExamCode_Test("AZ-900"), examCodeTest);
    // Two numbers go in by position, the current question and then the total: 3 and 40 give
    // "Question 3 of 40" in English and "質問 3 / 40" in Japanese.
    QCOMPARE(s.question_current_of_all(3, 40), questionOf);
    QCOMPARE(s.questions_exam_count(65), questionCount);
    QCOMPARE(s.import_progress_count(1, 12), progress);
}

// A sample of exact translations, chosen key by key. Details that look like slips are part of the
// expected text: "historie" begins with a small letter, "zufällig " ends in a blank, and the
// Korean text for delete_axo_files has two blanks after ".axo". Changing one of these in a
// catalogue means changing it here.
void TestMessageCatalogues::fixedTranslations_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("de marked") << "de" << "marked" << "Markiert";
    QTest::newRow("de history") << "de" << "history" << "historie";
    QTest::newRow("de Random") << "de" << "Random" << "zufällig ";
    // This text ends in the full-width colon, while the "warning" row below ends in the ordinary
    // one, so the two are not interchangeable.
    QTest::newRow("jp answer") << "jp" << "answer" << "答え：";
    QTest::newRow("jp warning") << "jp" << "warning" << "警告する:";
    QTest::newRow("jp your_answer") << "jp" << "your_answer" << "あなたの答え: ";
    QTest::newRow("kr delete_axo_files") << "kr" << "delete_axo_files" << ".axo  파일 삭제";
    QTest::newRow("kr mark_removed") << "kr" << "mark_removed" << "태그 삭제됨";
    // The locale is written as the full catalogue name because the test looks it up with
    // catalogue(), which needs an exact match, and not through S::load() with language and country
    // apart.
    QTest::newRow("zh_CN paused_sessions") << "zh_CN" << "paused_sessions" << "暂停考试";
    QTest::newRow("zh_CN delete_axo_files") << "zh_CN" << "delete_axo_files" << "删除考题文件";
    QTest::newRow("zh_TW Correct_answers") << "zh_TW" << "Correct_answers" << "正確答案";
    QTest::newRow("zh_HK quick_start") << "zh_HK" << "quick_start" << "快速開始";
    QTest::newRow("zh_HK delete") << "zh_HK" << "delete" << "刪除";
}

void TestMessageCatalogues::fixedTranslations()
{
    QFETCH(QString, localeName);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // Reads the catalogue alone; no language is loaded, so a failure here points at the
    // catalogue's data and not at S.
    QCOMPARE(catalogue(localeName).lookupMessage(key), expected);
}

// Builds one row for each pairing of a language and a number, with the expected wording worked out
// by small functions that do not use the program's own plural rules.
void TestMessageCatalogues::countsTakeTheLanguagesPluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("finishedRuns");

    // One line of the table below. A null language pointer means that nothing is loaded. The two
    // function pointers return the expected text for a number; lambdas without captures convert to
    // them, so the table can be a plain static array.
    struct Language {
        const char *name;
        const char *language;
        const char *country;
        QString (*questions)(int);
        QString (*finishedRuns)(int);
    };
    static const Language languages[] = {
        {"nothing loaded", nullptr, nullptr,
         [](int c) { return c == 1 ? QString("1 question") : QString::number(c) + " questions"; },
         [](int c) { return c == 1 ? QString("1 finished run") : QString::number(c) + " finished runs"; }},
        {"en", "en", "", [](int c) { return c == 1 ? QString("1 question") : QString::number(c) + " questions"; },
         [](int c) { return c == 1 ? QString("1 finished run") : QString::number(c) + " finished runs"; }},
        {"de", "de", "", [](int c) { return c == 1 ? QString("1 Frage") : QString::number(c) + " Fragen"; },
         [](int c) {
             // In German the ending of the adjective changes along with the noun, so a correct
             // plural needs two whole texts and cannot be made by adding an ending to the noun.
             return c == 1 ? QString("1 abgeschlossener Durchlauf") : QString::number(c) + " abgeschlossene Durchläufe";
         }},
        {"jp", "jp", "", [](int c) { return QString::number(c) + " 問"; },
         [](int c) { return "完了 " + QString::number(c) + " 回"; }},
        {"kr", "kr", "", [](int c) { return QString::number(c) + "문제"; },
         [](int c) { return "완료 " + QString::number(c) + "회"; }},
        {"zh_CN", "zh", "CN", [](int c) { return QString::number(c) + " 道题"; },
         [](int c) { return "已完成 " + QString::number(c) + " 次"; }},
        {"zh_HK", "zh", "HK", [](int c) { return QString::number(c) + " 道題"; },
         [](int c) { return "已完成 " + QString::number(c) + " 次"; }},
        {"zh_TW", "zh", "TW", [](int c) { return QString::number(c) + " 道題"; },
         [](int c) { return "已完成 " + QString::number(c) + " 次"; }},
        {"unknown locale", "fr", "FR",
         [](int c) { return c == 1 ? QString("1 question") : QString::number(c) + " questions"; },
         [](int c) { return c == 1 ? QString("1 finished run") : QString::number(c) + " finished runs"; }},
    };
    for (const Language &language : languages) {
        // Covers the edges of the one-or-many choice: 1 alone takes the singular, 0 takes the
        // plural in English and German, and 21 would expose a rule that looks only at the last
        // digit. With nine languages this gives 45 rows.
        for (const int count : {0, 1, 2, 5, 21}) {
            // The number is part of the row's name, as in "de 21", which keeps the names distinct.
            // A null language pointer is turned into a null QString, the mark the test looks for.
            QTest::addRow("%s %d", language.name, count)
                << (language.language ? QString(language.language) : QString()) << QString(language.country) << count
                << language.questions(count) << language.finishedRuns(count);
        }
    }
}

void TestMessageCatalogues::countsTakeTheLanguagesPluralForms()
{
    QFETCH(QString, language);
    QFETCH(QString, country);
    QFETCH(int, count);
    QFETCH(QString, questions);
    QFETCH(QString, finishedRuns);

    // Chooses between the untouched state and a loaded language in the same way as
    // messagesWithArguments().
    const S &s = language.isNull() ? S::current() : S::load(language, country);
    // For 1 and German this expects "1 Frage", for 21 "21 Fragen"; for Japanese both numbers keep
    // the same word, "1 問" and "21 問".
    QCOMPARE(s.count_questions(count), questions);
    QCOMPARE(s.count_finished_runs(count), finishedRuns);
    // A count inside a longer text takes the same form.
    QVERIFY2(s.progress_chart_description(count, "80.0", "90.0", "rising").contains(finishedRuns),
             qPrintable(s.progress_chart_description(count, "80.0", "90.0", "rising")));
}

// Supplies main() with a QCoreApplication and no window system, so the test also runs where there
// is no display. The moc include after it is needed because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestMessageCatalogues)
#include "tst_messagecatalogues.moc"
