// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The texts of the screens. Each accessor looks its key up in the catalogue of the current
// locale at the moment of the call and falls back to the English text written here, so a
// change of locale reaches every screen built afterwards:
//
//     label->setText(S::current().appTitle());
//     counter->setText(S::current().question_current_of_all(3, 40));
class S
{
public:
    // The accessor every screen uses. Before the first load it answers in English.
    static const S &current();
    // True once a locale was loaded.
    static bool isLoaded();

    // Makes `language` (with `country`, when not empty) the current locale: builds its name
    // ("zh" + "HK" -> "zh_HK"), canonicalizes it, registers its catalogue when there is one and
    // returns the accessor. Completes at once; an unknown locale leaves every text in English.
    // The toolkit's own texts (standard buttons, file dialog) follow when an application exists.
    static const S &load(const QString &language, const QString &country = {});
    static const S &load(const QLocale &locale);

    // The current locale name ("de", "zh_HK", ...; "en_US" before the first load).
    static QString localeName();

    QString Accept() const; // "Accept"
    QString Cancel() const; // "Cancel"
    QString Correct_answers() const; // "Correct answers"
    QString Date() const; // "Date"
    QString End() const; // "End"
    QString Entire_Exam() const; // "Entire Exam"
    QString Exam() const; // "Exam: "
    QString ExamCode_Test(const QString &code) const;
    QString Exam_Details() const; // "Exam Details"
    QString Mode() const; // "Mode"
    QString Next() const; // "Next"
    QString Partial_Exam() const; // "Partial Exam"
    QString Previous() const; // "Previous"
    QString Questions() const; // "Questions"
    QString Questions_Range() const; // "Questions Range"
    QString Random() const; // "Random "
    QString Retake_Exam() const; // "Retake Exam"
    QString Score_Report() const; // "Score Report"
    QString Setting() const; // "Setting"
    QString Show_Answer() const; // "Show Answer "
    QString Start() const; // "Start"
    QString Submit() const; // "Submit"
    QString Takes() const; // "Takes"
    QString Version() const; // "Version"
    QString Your_Score() const; // "Your Score"
    QString about() const; // "About"
    QString about_summary() const; // "Practice for IT certification exams: ..."
    QString about_license() const; // "License"
    QString about_license_notice() const; // "Quizmere is free software: you may re..."
    QString about_show_license() const; // "Show license text"
    QString about_hide_license() const; // "Hide license text"
    QString about_license_text() const; // "License text"
    QString about_third_party() const; // "Third-party components"
    QString about_user_guide() const; // "User guide"
    QString about_user_guide_missing() const; // "not installed (docs/user-guide.md in ..."
    QString all() const; // "All"
    QString all_questions() const; // "All Questions"
    QString answer() const; // "Answer:"
    QString correct_answer() const; // "Correct answer:"
    QString appTitle() const; // "Quizmere"
    QString appearance() const; // "Appearance"
    QString appearance_dark() const; // "Dark"
    QString appearance_high_contrast() const; // "High contrast"
    QString appearance_light() const; // "Light"
    QString appearance_system() const; // "System (follows the desktop)"
    QString appearance_theme() const; // "Theme"
    QString cancle_exam() const; // "Cancel Exam"
    QString choice_accessible_name(const QString &label, const QString &text) const; // "Choice B: ..."
    QString comfrim_password() const; // "Confirm Password"
    QString continue_() const; // "Continue"
    QString delete_() const; // "Delete"
    QString delete_axo_files() const; // "Delete Axo Files"
    QString delete_failed() const; // "The deletion failed. Please try again."
    QString delete_the_exam_flie() const; // "Delete the exam file?"
    QString delete_the_exam_history() const; // "Delete the exam history?"
    QString drag_tile_number(int number) const;
    QString drop_target_holding(int number, const QString &label) const;
    QString drop_target_number(int number) const;
    QString email() const; // "email"
    QString email_is_already_exists() const; // "Email already exists"
    QString end_exam() const; // "End Exam"
    QString exams() const; // "Exams"
    QString exams_list() const; // "Exams List"
    QString exit() const; // "Exit"
    QString history() const; // "History"
    QString hot_area_number(int number) const;
    QString import_axo() const; // "Import .axo"
    QString import_axo_file() const; // "Import .axo file"
    QString import_downloading_images() const; // "Downloading images"
    QString import_duplicate_cancel() const; // "Cancel"
    QString import_duplicate_message() const; // "This exam already exists. Do you want to overwrite it and re-download all images?"
    QString import_duplicate_overwrite() const; // "Overwrite"
    QString import_duplicate_title() const; // "Exam already exists"
    QString import_exam_file() const; // "Import Exam File"
    QString import_failed_message() const; // "The exam file could not be imported. Please check the file and try again."
    QString import_failed_title() const; // "Import failed"
    QString import_finishing() const; // "Import complete, returning to home"
    QString import_missing_unique_code_message() const; // "The exam file is missing a unique ID and cannot be imported."
    QString import_overwriting() const; // "Overwriting exam..."
    QString import_parsing_exam() const; // "Parsing exam file"
    QString import_partial_images_message() const; // "The exam was imported, but some images may be missing."
    QString import_partial_images_title() const; // "Some images failed to download"
    QString import_preparing() const; // "Preparing import"
    QString import_progress_count(int done, int total) const;
    QString import_waits_for_run() const; // "The exam file will be imported when you leave this exam."
    QString incomplete() const; // "Incomplete"
    QString key_end_run() const; // "End the run"
    QString key_next_question() const; // "Next question"
    QString key_previous_question() const; // "Previous question"
    QString key_question_list() const; // "Question list"
    QString key_show_shortcuts() const; // "Show the keyboard shortcuts"
    QString key_show_tab(const QString &tab) const; // "Show the tab “{tab}”"
    QString key_text_larger() const; // "Larger question text"
    QString key_text_smaller() const; // "Smaller question text"
    QString key_text_usual() const; // "Usual question text size"
    QString language() const; // "Language"
    QString loading() const; // "Loading......"
    QString mark_question() const; // "Mark question"
    QString mark_removed() const; // "Mark removed"
    QString marked() const; // "Marked"
    QString no() const; // "No."
    QString paused() const; // "Paused"
    QString paused_sessions() const; // "Paused sessions"
    QString progress_average_last_five() const; // "Average of the last five"
    QString progress_best_score() const; // "Best score"
    QString progress_chart() const; // "Score progress"
    QString progress_chart_description(qint64 count, const QString &latest, const QString &best, const QString &trend) const;
    QString progress_failed() const; // "failed"
    QString progress_falling() const; // "falling"
    QString progress_finished_runs() const; // "Finished runs"
    QString progress_figures_of(const QString &exam) const; // "Study figures of {exam}"
    QString progress_not_yet() const; // "Not yet"
    QString progress_pass_line() const; // "Pass mark"
    QString progress_passed() const; // "passed"
    QString progress_point(const QString &exam, const QString &date, const QString &score, const QString &result, const QString &mode, const QString &time) const;
    QString progress_readiness() const; // "Last three runs passed"
    QString progress_ready() const; // "Ready"
    QString progress_rising() const; // "rising"
    QString progress_steady() const; // "steady"
    QString progress_time_practised() const; // "Time practised"
    QString please_select_a_axo_file() const; // "Please select an axo file"
    QString question_current_of_all(int current, int all) const;
    QString questions_exam_count(int count) const;
    QString quick_start() const; // "Quick start"
    QString register_account() const; // "Register Account"
    QString register_failed() const; // "Register Failed!"
    QString reregistration_please() const; // "Re-registration Please"
    QString reset() const; // "Reset"
    QString shortcuts_close() const; // "Close"
    QString shortcuts_none() const; // "This screen has no keys of its own."
    QString shortcuts_title() const; // "Keyboard shortcuts"
    QString show_hide_answer() const; // "Show or hide the answer"
    QString run_close_question_list() const; // "Close the question list (Escape)"
    QString run_end_tooltip() const; // "End the run (Escape)"
    QString run_exam_unreadable() const; // "The stored copy of this exam could not be read."
    QString run_next_tooltip() const; // "Next question (Right arrow or Page Down)"
    QString run_no_questions() const; // "This exam has no questions, so there is nothing to start."
    QString run_previous_tooltip() const; // "Previous question (Left arrow or Page Up)"
    QString run_question_list_tooltip() const; // "Question list (Ctrl+L)"
    QString run_range_first_question() const; // "First question"
    QString run_range_last_question() const; // "Last question"
    QString run_save_failed_database() const; // "The run could not be written to the database (it may be read-only, or the disk may be full). Your answers are kept: please try again."
    QString run_save_failed_encoding() const; // "The answers could not be encoded for saving. Your answers are kept: please try again."
    QString run_save_failed_title() const; // "Not saved"
    QString run_save_overtaken() const; // "The run changed while it was being saved, so this save stored nothing. Your answers are kept: please try again."
    QString run_exam_list_unreadable() const; // "The exam list could not be read, so nothing was started. Please try again."
    QString run_saving() const; // "Saving"
    QString suspend_exam() const; // "Suspend Exam"
    QString test_history() const; // "Test History"
    QString test_tips() const; // "'After starting the test, if you quit, no grades will be recorded!"
    QString text_size_changed(int percent) const; // "Text size {percent} %"
    QString tooltip_back() const; // "Back"
    QString tooltip_home() const; // "Home"
    QString tooltip_open_menu() const; // "Open menu"
    QString txt_cancellation_btn() const; // "Account cancellation"
    QString txt_downloads() const; // "Download Files"
    QString txt_login_btn() const; // "Login"
    QString txt_login_confim_pwd() const; // "Confirm Password"
    QString txt_login_failed_msg() const; // "email or password error."
    QString txt_login_failed_title() const; // "Login Failed!"
    QString txt_login_pwd() const; // "Password"
    QString txt_login_pwd_err() const; // "The password must be a combination of 8 to 16 digits and characters"
    QString txt_login_pwd_hintText() const; // "your password"
    QString txt_login_title() const; // "Quizmere"
    QString txt_login_usrname() const; // "Email"
    QString txt_login_usrname_err() const; // "Input your email please!"
    QString txt_login_usrname_hintText() const; // "your email"
    QString txt_logout_btn() const; // "Logout"
    QString txt_memberCenter() const; // "Member Center"
    QString txt_modify_pwd_btn() const; // "Change Password"
    QString txt_modify_pwd_done() const; // "Password Changed!"
    QString txt_next() const; // "Next"
    QString txt_ok() const; // "OK"
    QString view() const; // "View"
    QString warning() const; // "Warning:"
    QString your_answer() const; // "Your answer: "
    QString your_email() const; // "your email"
    QString your_name() const; // "Your Name"
    // Learning from mistakes: the report's breakdown and actions, the setup's option.
    QString mistakes_breakdown() const; // "By question kind"
    QString mistakes_kind_single() const; // "Single choice"
    QString mistakes_kind_multiple() const; // "Multiple choice"
    QString mistakes_kind_drag() const; // "Drag and drop"
    QString mistakes_kind_hot() const; // "Hot area"
    QString mistakes_review_wrong() const; // "Review wrong answers"
    QString mistakes_retry_wrong() const; // "Retry wrong answers"
    QString mistakes_nothing_wrong() const; // "Nothing to retry: every question was ..."
    QString mistakes_range_off() const; // "The questions missed most make the run: ..."
    QString wrong() const; // "Wrong"
    QString mistakes_practise_missed() const; // "Practise the questions I missed most"
    QString mistakes_practise_count() const; // "Number of questions"
    QString mistakes_nothing_missed() const; // "No question was answered wrongly in t..."
    QString mistakes_runs_not_counted() const; // "The earlier runs could not be read, so ..."
    QString mistakes_counting_runs(qint64 done, qint64 total) const; // "Counting earlier runs: {done} of {total}"

    // Timed runs.
    QString timed_time_limit() const; // "Time limit"
    QString timed_minutes_name() const; // "Time limit in minutes"
    QString timed_minutes_off() const; // "Switch the time limit on to set its minutes."
    QString timed_minutes_suffix() const; // " min"
    QString timed_five_minutes_left() const; // "5 minutes left"
    QString timed_one_minute_left() const; // "1 minute left"
    QString timed_time_up() const; // "Time is up"
    QString timed_time_left(const QString &time) const; // "{time} left"
    QString timed_report_line(const QString &limit, const QString &used) const; // "Time limit {limit} · used {used}"
    QString timed_mark_left(const QString &time) const; // "Timed run, {time} left"
    QString timed_mark_used(const QString &time) const; // "Timed run, {time} used"

    // Counts, in the plural form the current language gives the number ("1 question",
    // "21 questions"; one form for every number in Japanese, Korean and Chinese).
    QString count_questions(qint64 count) const; // "{count} questions"
    QString count_pictures(qint64 count) const; // "{count} pictures"
    QString count_images(qint64 count) const; // "{count} images"
    QString count_runs(qint64 count) const; // "{count} runs"
    QString count_finished_runs(qint64 count) const; // "{count} finished runs"
    QString count_stored_runs(qint64 count) const; // "{count} stored runs"

    // Why signing in or registering did not happen, when the service did not say no.
    QString account_unreachable(const QString &url) const; // "The account service at {url} cannot be reached. ..."
    QString account_too_many_attempts(qint64 seconds) const; // "Too many attempts. Please try again in {count} seconds."
    QString account_too_many_attempts_later() const; // "Too many attempts. Please wait a few minutes ..."
    // Printing and PDF.
    QString print_print() const; // "Print…"
    QString print_save_pdf() const; // "Save as PDF…"
    QString print_exam() const; // "Print exam…"
    QString print_preview() const; // "Preview"
    QString print_dialog_title() const; // "Print or save as PDF"
    QString print_wrong_only() const; // "Wrong answers only"
    QString print_with_answers() const; // "With answers"
    QString print_without_answers() const; // "Without answers, answer key at the end"
    QString print_review_heading() const; // "Run review"
    QString print_sheet_heading() const; // "Questions and answers"
    QString print_paper_heading() const; // "Practice test"
    QString print_question(qint64 number) const; // "Question {number}"
    QString print_correct() const; // "Correct"
    QString print_not_answered() const; // "not answered"
    QString print_explanation() const; // "Explanation"
    QString print_answer_key() const; // "Answer key"
    QString print_page_of(qint64 page, qint64 count) const; // "Page {page} of {count}"
    QString print_progress(qint64 page, qint64 count) const; // "Page {page} of {count} done"
    QString print_progress_name() const; // "Printing"
    QString print_saved(const QString &path) const; // "Saved {path}"
    QString print_failed(const QString &reason) const; // "Could not print: {reason}"
    QString print_pdf_filter() const; // "PDF files (*.pdf)"
    QString sync_copy_title(const QString &title, const QString &computer) const; // "{title} (from {computer})"
    QString sync_now() const; // "Sync now"
    QString sync_state_off() const; // "Sync is off"
    QString sync_state_up_to_date() const; // "Up to date"
    QString sync_state_waiting(qint64 count) const; // "Runs waiting to be sent: {count}"
    QString sync_state_offline() const; // "Offline: will send when the server answers"
    QString sync_state_not_owner(const QString &owner) const; // "Sync is set up for {owner} on this computer; your runs stay here"
    QString sync_state_signed_out() const; // "Sign in again to sync"
    QString sync_state_refused(const QString &reason) const; // "The server refused the runs: {reason}"
    QString print_cancelled() const; // "Printing cancelled"

private:
    S() = default;
    static QString _lookup(const QString &key, const QStringList &arguments, const QString &englishDefault);
    // A message whose first parameter is a count: `count` picks the form of the catalogue's
    // language; without a catalogue, the English one.
    static QString _lookupCount(const QString &key, qint64 count, const QStringList &moreArguments,
                                const QString &englishOne, const QString &englishOther);
};
