// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/DesignerTexts.h"

#include "core/l10n/MessageRegistry.h"

namespace {

QString lookup(const char *key, const QStringList &arguments, const QString &english)
{
    QString text = MessageRegistry::lookup(QLatin1String(key), arguments).value_or(english);
    return text;
}

} // namespace

const DesignerTexts &DesignerTexts::current()
{
    static const DesignerTexts texts;
    return texts;
}

QString DesignerTexts::application_title() const
{
    QString english = QStringLiteral("Quizmere Exam Designer");
    return lookup("designer_application_title", {}, english);
}

QString DesignerTexts::untitled() const
{
    QString english = QStringLiteral("Untitled");
    return lookup("designer_untitled", {}, english);
}

QString DesignerTexts::untitled_question() const
{
    QString english = QStringLiteral("(no text yet)");
    return lookup("designer_untitled_question", {}, english);
}

QString DesignerTexts::about_text(const QString &version) const
{
    QString english = QStringLiteral("Quizmere Exam Designer {version}\nDesign exams for Quizmere: questions, pictures with their areas and tiles, checks and packing.");
    english.replace(QStringLiteral("{version}"), version);
    return lookup("designer_about_text", {version}, english);
}

QString DesignerTexts::menu_file() const
{
    QString english = QStringLiteral("&File");
    return lookup("designer_menu_file", {}, english);
}

QString DesignerTexts::menu_edit() const
{
    QString english = QStringLiteral("&Edit");
    return lookup("designer_menu_edit", {}, english);
}

QString DesignerTexts::menu_question() const
{
    QString english = QStringLiteral("&Question");
    return lookup("designer_menu_question", {}, english);
}

QString DesignerTexts::menu_view() const
{
    QString english = QStringLiteral("&View");
    return lookup("designer_menu_view", {}, english);
}

QString DesignerTexts::menu_help() const
{
    QString english = QStringLiteral("&Help");
    return lookup("designer_menu_help", {}, english);
}

QString DesignerTexts::menu_recent() const
{
    QString english = QStringLiteral("Open &Recent");
    return lookup("designer_menu_recent", {}, english);
}

QString DesignerTexts::toolbar() const
{
    QString english = QStringLiteral("Tools");
    return lookup("designer_toolbar", {}, english);
}

QString DesignerTexts::action_new() const
{
    QString english = QStringLiteral("&New");
    return lookup("designer_action_new", {}, english);
}

QString DesignerTexts::action_open() const
{
    QString english = QStringLiteral("&Open…");
    return lookup("designer_action_open", {}, english);
}

QString DesignerTexts::action_save() const
{
    QString english = QStringLiteral("&Save");
    return lookup("designer_action_save", {}, english);
}

QString DesignerTexts::action_save_as() const
{
    QString english = QStringLiteral("Save &As…");
    return lookup("designer_action_save_as", {}, english);
}

QString DesignerTexts::action_pack() const
{
    QString english = QStringLiteral("&Pack…");
    return lookup("designer_action_pack", {}, english);
}

QString DesignerTexts::action_quit() const
{
    QString english = QStringLiteral("&Quit");
    return lookup("designer_action_quit", {}, english);
}

QString DesignerTexts::action_undo() const
{
    QString english = QStringLiteral("&Undo");
    return lookup("designer_action_undo", {}, english);
}

QString DesignerTexts::action_redo() const
{
    QString english = QStringLiteral("&Redo");
    return lookup("designer_action_redo", {}, english);
}

QString DesignerTexts::action_duplicate() const
{
    QString english = QStringLiteral("D&uplicate");
    return lookup("designer_action_duplicate", {}, english);
}

QString DesignerTexts::action_delete() const
{
    QString english = QStringLiteral("&Delete");
    return lookup("designer_action_delete", {}, english);
}

QString DesignerTexts::action_move_up() const
{
    QString english = QStringLiteral("Move &Up");
    return lookup("designer_action_move_up", {}, english);
}

QString DesignerTexts::action_move_down() const
{
    QString english = QStringLiteral("Move Do&wn");
    return lookup("designer_action_move_down", {}, english);
}

QString DesignerTexts::action_about() const
{
    QString english = QStringLiteral("&About");
    return lookup("designer_action_about", {}, english);
}

QString DesignerTexts::add_single_choice() const
{
    QString english = QStringLiteral("Add single choice");
    return lookup("designer_add_single_choice", {}, english);
}

QString DesignerTexts::add_multiple_choice() const
{
    QString english = QStringLiteral("Add multiple choice");
    return lookup("designer_add_multiple_choice", {}, english);
}

QString DesignerTexts::add_drag_and_drop() const
{
    QString english = QStringLiteral("Add drag and drop");
    return lookup("designer_add_drag_and_drop", {}, english);
}

QString DesignerTexts::add_hot_area() const
{
    QString english = QStringLiteral("Add hot area");
    return lookup("designer_add_hot_area", {}, english);
}

QString DesignerTexts::add_text_only() const
{
    QString english = QStringLiteral("Add text only");
    return lookup("designer_add_text_only", {}, english);
}

QString DesignerTexts::add_question() const
{
    QString english = QStringLiteral("Add question");
    return lookup("designer_add_question", {}, english);
}

QString DesignerTexts::move_questions() const
{
    QString english = QStringLiteral("Move questions");
    return lookup("designer_move_questions", {}, english);
}

QString DesignerTexts::kind_single_choice() const
{
    QString english = QStringLiteral("Single choice");
    return lookup("designer_kind_single_choice", {}, english);
}

QString DesignerTexts::kind_multiple_choice() const
{
    QString english = QStringLiteral("Multiple choice");
    return lookup("designer_kind_multiple_choice", {}, english);
}

QString DesignerTexts::kind_drag_and_drop() const
{
    QString english = QStringLiteral("Drag and drop");
    return lookup("designer_kind_drag_and_drop", {}, english);
}

QString DesignerTexts::kind_hot_area() const
{
    QString english = QStringLiteral("Hot area");
    return lookup("designer_kind_hot_area", {}, english);
}

QString DesignerTexts::kind_text_only() const
{
    QString english = QStringLiteral("Text only");
    return lookup("designer_kind_text_only", {}, english);
}

QString DesignerTexts::question_row(int number, const QString &kind, const QString &text) const
{
    QString english = QStringLiteral("Question {number}, {kind}: {text}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{kind}"), kind);
    english.replace(QStringLiteral("{text}"), text);
    return lookup("designer_question_row", {QString::number(number), kind, text}, english);
}

QString DesignerTexts::question_heading(int number, const QString &kind) const
{
    QString english = QStringLiteral("Question {number} · {kind}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{kind}"), kind);
    return lookup("designer_question_heading", {QString::number(number), kind}, english);
}

QString DesignerTexts::questions() const
{
    QString english = QStringLiteral("Questions");
    return lookup("designer_questions", {}, english);
}

QString DesignerTexts::exam_properties() const
{
    QString english = QStringLiteral("Exam properties");
    return lookup("designer_exam_properties", {}, english);
}

QString DesignerTexts::exam_title() const
{
    QString english = QStringLiteral("Title");
    return lookup("designer_exam_title", {}, english);
}

QString DesignerTexts::exam_code() const
{
    QString english = QStringLiteral("Code");
    return lookup("designer_exam_code", {}, english);
}

QString DesignerTexts::exam_version() const
{
    QString english = QStringLiteral("Version");
    return lookup("designer_exam_version", {}, english);
}

QString DesignerTexts::exam_unique_code() const
{
    QString english = QStringLiteral("Unique code");
    return lookup("designer_exam_unique_code", {}, english);
}

QString DesignerTexts::exam_certification() const
{
    QString english = QStringLiteral("Certification");
    return lookup("designer_exam_certification", {}, english);
}

QString DesignerTexts::certification_hint() const
{
    QString english = QStringLiteral("A name, or JSON such as {\"Vendor\": \"…\"}");
    return lookup("designer_certification_hint", {}, english);
}

QString DesignerTexts::picture_folder() const
{
    QString english = QStringLiteral("Picture folder");
    return lookup("designer_picture_folder", {}, english);
}

QString DesignerTexts::choose_folder() const
{
    QString english = QStringLiteral("Choose…");
    return lookup("designer_choose_folder", {}, english);
}

QString DesignerTexts::choose_picture_folder() const
{
    QString english = QStringLiteral("Choose the picture folder");
    return lookup("designer_choose_picture_folder", {}, english);
}

QString DesignerTexts::unique_code_empty() const
{
    QString english = QStringLiteral("The unique code is empty: Quizmere refuses an exam without one.");
    return lookup("designer_unique_code_empty", {}, english);
}

QString DesignerTexts::unique_code_unsafe() const
{
    QString english = QStringLiteral("The unique code names the exam's picture folder: it must not contain /, \\ or :, nor be . or ..");
    return lookup("designer_unique_code_unsafe", {}, english);
}

QString DesignerTexts::question_editor() const
{
    QString english = QStringLiteral("Question editor");
    return lookup("designer_question_editor", {}, english);
}

QString DesignerTexts::question_id() const
{
    QString english = QStringLiteral("ID");
    return lookup("designer_question_id", {}, english);
}

QString DesignerTexts::question_text() const
{
    QString english = QStringLiteral("Question text");
    return lookup("designer_question_text", {}, english);
}

QString DesignerTexts::question_text_hint() const
{
    QString english = QStringLiteral("One line per line; pictures with Insert picture…");
    return lookup("designer_question_text_hint", {}, english);
}

QString DesignerTexts::insert_picture() const
{
    QString english = QStringLiteral("Insert picture…");
    return lookup("designer_insert_picture", {}, english);
}

QString DesignerTexts::choose_picture() const
{
    QString english = QStringLiteral("Choose a picture");
    return lookup("designer_choose_picture", {}, english);
}

QString DesignerTexts::picture_files_filter() const
{
    QString english = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.webp)");
    return lookup("designer_picture_files_filter", {}, english);
}

QString DesignerTexts::open_files_filter() const
{
    QString english = QStringLiteral("Exams and banks (*.json *.axo *.xml *.gift *.txt);;All files (*)");
    return lookup("designer_open_files_filter", {}, english);
}

QString DesignerTexts::document_files_filter() const
{
    QString english = QStringLiteral("Exam documents (*.json)");
    return lookup("designer_document_files_filter", {}, english);
}

QString DesignerTexts::exam_files_filter() const
{
    QString english = QStringLiteral("Exam files (*.axo)");
    return lookup("designer_exam_files_filter", {}, english);
}

QString DesignerTexts::choices() const
{
    QString english = QStringLiteral("Choices");
    return lookup("designer_choices", {}, english);
}

QString DesignerTexts::choice_label() const
{
    QString english = QStringLiteral("Label");
    return lookup("designer_choice_label", {}, english);
}

QString DesignerTexts::choice_text() const
{
    QString english = QStringLiteral("Text");
    return lookup("designer_choice_text", {}, english);
}

QString DesignerTexts::choice_right() const
{
    QString english = QStringLiteral("Right");
    return lookup("designer_choice_right", {}, english);
}

QString DesignerTexts::choice_text_of(const QString &label) const
{
    QString english = QStringLiteral("Text of choice {label}");
    english.replace(QStringLiteral("{label}"), label);
    return lookup("designer_choice_text_of", {label}, english);
}

QString DesignerTexts::choice_right_of(const QString &label) const
{
    QString english = QStringLiteral("Choice {label} is right");
    english.replace(QStringLiteral("{label}"), label);
    return lookup("designer_choice_right_of", {label}, english);
}

QString DesignerTexts::add_choice() const
{
    QString english = QStringLiteral("Add choice");
    return lookup("designer_add_choice", {}, english);
}

QString DesignerTexts::remove_choice() const
{
    QString english = QStringLiteral("Remove choice");
    return lookup("designer_remove_choice", {}, english);
}

QString DesignerTexts::move_choice_up() const
{
    QString english = QStringLiteral("Choice up");
    return lookup("designer_move_choice_up", {}, english);
}

QString DesignerTexts::move_choice_down() const
{
    QString english = QStringLiteral("Choice down");
    return lookup("designer_move_choice_down", {}, english);
}

QString DesignerTexts::move_choice() const
{
    QString english = QStringLiteral("Move choice");
    return lookup("designer_move_choice", {}, english);
}

QString DesignerTexts::edit_choice() const
{
    QString english = QStringLiteral("Edit choice");
    return lookup("designer_edit_choice", {}, english);
}

QString DesignerTexts::edit_question_text() const
{
    QString english = QStringLiteral("Edit question text");
    return lookup("designer_edit_question_text", {}, english);
}

QString DesignerTexts::edit_explanation() const
{
    QString english = QStringLiteral("Edit explanation");
    return lookup("designer_edit_explanation", {}, english);
}

QString DesignerTexts::edit_answer_text() const
{
    QString english = QStringLiteral("Edit answer text");
    return lookup("designer_edit_answer_text", {}, english);
}

QString DesignerTexts::explanation() const
{
    QString english = QStringLiteral("Explanation");
    return lookup("designer_explanation", {}, english);
}

QString DesignerTexts::answer_text() const
{
    QString english = QStringLiteral("Answer text");
    return lookup("designer_answer_text", {}, english);
}

QString DesignerTexts::choose_answer_picture() const
{
    QString english = QStringLiteral("Answer picture…");
    return lookup("designer_choose_answer_picture", {}, english);
}

QString DesignerTexts::no_answer_picture() const
{
    QString english = QStringLiteral("No answer picture yet: choose one to draw on.");
    return lookup("designer_no_answer_picture", {}, english);
}

QString DesignerTexts::answer_picture_of(const QString &name, int width, int height) const
{
    QString english = QStringLiteral("Answer picture: {name} ({width} × {height})");
    english.replace(QStringLiteral("{name}"), name);
    english.replace(QStringLiteral("{width}"), QString::number(width));
    english.replace(QStringLiteral("{height}"), QString::number(height));
    return lookup("designer_answer_picture_of", {name, QString::number(width), QString::number(height)}, english);
}

QString DesignerTexts::checks() const
{
    QString english = QStringLiteral("Checks");
    return lookup("designer_checks", {}, english);
}

QString DesignerTexts::check_nothing_found() const
{
    QString english = QStringLiteral("No problems found.");
    return lookup("designer_check_nothing_found", {}, english);
}

QString DesignerTexts::check_of_exam(const QString &text) const
{
    QString english = QStringLiteral("Exam: {text}");
    english.replace(QStringLiteral("{text}"), text);
    return lookup("designer_check_of_exam", {text}, english);
}

QString DesignerTexts::check_of_question(int number, const QString &text) const
{
    QString english = QStringLiteral("Question {number}: {text}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{text}"), text);
    return lookup("designer_check_of_question", {QString::number(number), text}, english);
}

QString DesignerTexts::error_prefix() const
{
    QString english = QStringLiteral("Error: ");
    return lookup("designer_error_prefix", {}, english);
}

QString DesignerTexts::warning_prefix() const
{
    QString english = QStringLiteral("Warning: ");
    return lookup("designer_warning_prefix", {}, english);
}

QString DesignerTexts::check_empty_text() const
{
    QString english = QStringLiteral("the question has no text");
    return lookup("designer_check_empty_text", {}, english);
}

QString DesignerTexts::check_missing_id() const
{
    QString english = QStringLiteral("the question has no ID");
    return lookup("designer_check_missing_id", {}, english);
}

QString DesignerTexts::check_duplicate_id(const QString &id) const
{
    QString english = QStringLiteral("ID {id} is used by an earlier question");
    english.replace(QStringLiteral("{id}"), id);
    return lookup("designer_check_duplicate_id", {id}, english);
}

QString DesignerTexts::check_no_right_choice() const
{
    QString english = QStringLiteral("no choice is marked right");
    return lookup("designer_check_no_right_choice", {}, english);
}

QString DesignerTexts::check_several_right() const
{
    QString english = QStringLiteral("several choices are right: any one of them scores");
    return lookup("designer_check_several_right", {}, english);
}

QString DesignerTexts::check_empty_choice(int number) const
{
    QString english = QStringLiteral("choice {number} has no text");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_empty_choice", {QString::number(number)}, english);
}

QString DesignerTexts::check_no_answer_picture() const
{
    QString english = QStringLiteral("there is no answer picture");
    return lookup("designer_check_no_answer_picture", {}, english);
}

QString DesignerTexts::check_picture_without_size() const
{
    QString english = QStringLiteral("the answer picture has no width or height");
    return lookup("designer_check_picture_without_size", {}, english);
}

QString DesignerTexts::check_missing_picture(const QString &name) const
{
    QString english = QStringLiteral("the picture {name} is not in the picture folder");
    english.replace(QStringLiteral("{name}"), name);
    return lookup("designer_check_missing_picture", {name}, english);
}

QString DesignerTexts::check_unused_picture(const QString &name) const
{
    QString english = QStringLiteral("nothing uses the picture {name}");
    english.replace(QStringLiteral("{name}"), name);
    return lookup("designer_check_unused_picture", {name}, english);
}

QString DesignerTexts::check_area_outside(int number) const
{
    QString english = QStringLiteral("area {number} lies outside its picture");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_area_outside", {QString::number(number)}, english);
}

QString DesignerTexts::check_box_outside(int number) const
{
    QString english = QStringLiteral("box {number} lies outside its picture");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_box_outside", {QString::number(number)}, english);
}

QString DesignerTexts::check_tile_outside(int number) const
{
    QString english = QStringLiteral("tile {number} lies outside its picture");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_tile_outside", {QString::number(number)}, english);
}

QString DesignerTexts::check_shared_top(int number) const
{
    QString english = QStringLiteral("area {number} has the same top edge as an earlier one, so scoring cannot tell them apart");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_shared_top", {QString::number(number)}, english);
}

QString DesignerTexts::check_no_right_area() const
{
    QString english = QStringLiteral("no area is marked right");
    return lookup("designer_check_no_right_area", {}, english);
}

QString DesignerTexts::check_box_without_tile(int number) const
{
    QString english = QStringLiteral("no tile belongs in box {number}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_box_without_tile", {QString::number(number)}, english);
}

QString DesignerTexts::check_tile_without_box(int number) const
{
    QString english = QStringLiteral("tile {number} belongs in no box (a distractor?)");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_check_tile_without_box", {QString::number(number)}, english);
}

QString DesignerTexts::check_unequal_pairs() const
{
    QString english = QStringLiteral("the file's tiles and boxes are not written in pairs; saving writes them again");
    return lookup("designer_check_unequal_pairs", {}, english);
}

QString DesignerTexts::pack_blocked() const
{
    QString english = QStringLiteral("The checks found errors: mend them before packing.");
    return lookup("designer_pack_blocked", {}, english);
}

QString DesignerTexts::packed_to(const QString &file, const QString &pictures) const
{
    QString english = QStringLiteral("Packed {file}; pictures in {pictures}");
    english.replace(QStringLiteral("{file}"), file);
    english.replace(QStringLiteral("{pictures}"), pictures);
    return lookup("designer_packed_to", {file, pictures}, english);
}

QString DesignerTexts::unsaved_question() const
{
    QString english = QStringLiteral("The exam has unsaved changes. Save them?");
    return lookup("designer_unsaved_question", {}, english);
}

QString DesignerTexts::cannot_open(const QString &reason) const
{
    QString english = QStringLiteral("The file cannot be opened: {reason}");
    english.replace(QStringLiteral("{reason}"), reason);
    return lookup("designer_cannot_open", {reason}, english);
}

QString DesignerTexts::cannot_save(const QString &file, const QString &reason) const
{
    QString english = QStringLiteral("{file} was not saved: {reason}");
    english.replace(QStringLiteral("{file}"), file);
    english.replace(QStringLiteral("{reason}"), reason);
    return lookup("designer_cannot_save", {file, reason}, english);
}

QString DesignerTexts::saved(const QString &file) const
{
    QString english = QStringLiteral("Saved {file}");
    english.replace(QStringLiteral("{file}"), file);
    return lookup("designer_saved", {file}, english);
}

QString DesignerTexts::opened(const QString &file) const
{
    QString english = QStringLiteral("Opened {file}");
    english.replace(QStringLiteral("{file}"), file);
    return lookup("designer_opened", {file}, english);
}

QString DesignerTexts::recovery_offer(const QString &name, const QString &time) const
{
    QString english = QStringLiteral("The designer was closed with unsaved changes to {name} (kept {time}). Recover them?");
    english.replace(QStringLiteral("{name}"), name);
    english.replace(QStringLiteral("{time}"), time);
    return lookup("designer_recovery_offer", {name, time}, english);
}

QString DesignerTexts::picture_areas() const
{
    QString english = QStringLiteral("Picture areas");
    return lookup("designer_picture_areas", {}, english);
}

QString DesignerTexts::canvas_keys_areas() const
{
    QString english = QStringLiteral("Drag to draw an area. Insert adds one, Tab goes to the next, arrows move it (Shift: by ten), Alt and arrows resize it, Space marks it right, Delete removes it.");
    return lookup("designer_canvas_keys_areas", {}, english);
}

QString DesignerTexts::area_accessible(int number, const QString &verdict, int x, int y, int width, int height) const
{
    QString english = QStringLiteral("Area {number}, {verdict}, {x}, {y}, {width} by {height}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{verdict}"), verdict);
    english.replace(QStringLiteral("{x}"), QString::number(x));
    english.replace(QStringLiteral("{y}"), QString::number(y));
    english.replace(QStringLiteral("{width}"), QString::number(width));
    english.replace(QStringLiteral("{height}"), QString::number(height));
    return lookup("designer_area_accessible", {QString::number(number), verdict, QString::number(x), QString::number(y), QString::number(width), QString::number(height)}, english);
}

QString DesignerTexts::area_right() const
{
    QString english = QStringLiteral("right");
    return lookup("designer_area_right", {}, english);
}

QString DesignerTexts::area_wrong() const
{
    QString english = QStringLiteral("wrong");
    return lookup("designer_area_wrong", {}, english);
}

QString DesignerTexts::area_label() const
{
    QString english = QStringLiteral("Label");
    return lookup("designer_area_label", {}, english);
}

QString DesignerTexts::area_is_right() const
{
    QString english = QStringLiteral("This area is right");
    return lookup("designer_area_is_right", {}, english);
}

QString DesignerTexts::add_area() const
{
    QString english = QStringLiteral("Add area");
    return lookup("designer_add_area", {}, english);
}

QString DesignerTexts::remove_area() const
{
    QString english = QStringLiteral("Remove area");
    return lookup("designer_remove_area", {}, english);
}

QString DesignerTexts::edit_areas() const
{
    QString english = QStringLiteral("Edit areas");
    return lookup("designer_edit_areas", {}, english);
}

QString DesignerTexts::shared_tops_problem() const
{
    QString english = QStringLiteral("Some areas share their top edge: scoring tells areas apart by it alone.");
    return lookup("designer_shared_tops_problem", {}, english);
}

QString DesignerTexts::fix_shared_tops() const
{
    QString english = QStringLiteral("Move them apart by a pixel");
    return lookup("designer_fix_shared_tops", {}, english);
}

QString DesignerTexts::board_areas() const
{
    QString english = QStringLiteral("Board: tiles and boxes");
    return lookup("designer_board_areas", {}, english);
}

QString DesignerTexts::canvas_keys_board() const
{
    QString english = QStringLiteral("Drag to draw a box. Insert adds a box, Tab goes to the next tile or box, arrows move it (Shift: by ten), Alt and arrows resize it, Delete removes it.");
    return lookup("designer_canvas_keys_board", {}, english);
}

QString DesignerTexts::tile_accessible(int number, const QString &label, int x, int y, int width, int height) const
{
    QString english = QStringLiteral("Tile {number}, {label}, {x}, {y}, {width} by {height}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{label}"), label);
    english.replace(QStringLiteral("{x}"), QString::number(x));
    english.replace(QStringLiteral("{y}"), QString::number(y));
    english.replace(QStringLiteral("{width}"), QString::number(width));
    english.replace(QStringLiteral("{height}"), QString::number(height));
    return lookup("designer_tile_accessible", {QString::number(number), label, QString::number(x), QString::number(y), QString::number(width), QString::number(height)}, english);
}

QString DesignerTexts::box_accessible(int number, const QString &label, int x, int y, int width, int height) const
{
    QString english = QStringLiteral("Box {number}, for {label}, {x}, {y}, {width} by {height}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{label}"), label);
    english.replace(QStringLiteral("{x}"), QString::number(x));
    english.replace(QStringLiteral("{y}"), QString::number(y));
    english.replace(QStringLiteral("{width}"), QString::number(width));
    english.replace(QStringLiteral("{height}"), QString::number(height));
    return lookup("designer_box_accessible", {QString::number(number), label, QString::number(x), QString::number(y), QString::number(width), QString::number(height)}, english);
}

QString DesignerTexts::board_hint() const
{
    QString english = QStringLiteral("Choose a tile or a box on the board, or drag on the board to draw a box.");
    return lookup("designer_board_hint", {}, english);
}

QString DesignerTexts::tile_label() const
{
    QString english = QStringLiteral("Tile label");
    return lookup("designer_tile_label", {}, english);
}

QString DesignerTexts::tile_text() const
{
    QString english = QStringLiteral("Text drawn on the tile");
    return lookup("designer_tile_text", {}, english);
}

QString DesignerTexts::tile_text_hint() const
{
    QString english = QStringLiteral("Type a text and press Enter to draw the tile");
    return lookup("designer_tile_text_hint", {}, english);
}

QString DesignerTexts::tile_picture() const
{
    QString english = QStringLiteral("Tile picture…");
    return lookup("designer_tile_picture", {}, english);
}

QString DesignerTexts::box_tile() const
{
    QString english = QStringLiteral("Tile for this box");
    return lookup("designer_box_tile", {}, english);
}

QString DesignerTexts::add_tile() const
{
    QString english = QStringLiteral("Add tile");
    return lookup("designer_add_tile", {}, english);
}

QString DesignerTexts::add_box() const
{
    QString english = QStringLiteral("Add box");
    return lookup("designer_add_box", {}, english);
}

QString DesignerTexts::remove_board_item() const
{
    QString english = QStringLiteral("Remove");
    return lookup("designer_remove_board_item", {}, english);
}

QString DesignerTexts::make_board() const
{
    QString english = QStringLiteral("Draw a board for the tiles");
    return lookup("designer_make_board", {}, english);
}

QString DesignerTexts::edit_board() const
{
    QString english = QStringLiteral("Edit tiles and boxes");
    return lookup("designer_edit_board", {}, english);
}

QString DesignerTexts::draw_tile() const
{
    QString english = QStringLiteral("Draw tile");
    return lookup("designer_draw_tile", {}, english);
}

QString DesignerTexts::new_tile_label(int number) const
{
    QString english = QStringLiteral("Tile {number}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    return lookup("designer_new_tile_label", {QString::number(number)}, english);
}

QString DesignerTexts::box_caption(int number, const QString &label) const
{
    QString english = QStringLiteral("Box {number}: {label}");
    english.replace(QStringLiteral("{number}"), QString::number(number));
    english.replace(QStringLiteral("{label}"), label);
    return lookup("designer_box_caption", {QString::number(number), label}, english);
}

QString DesignerTexts::action_try() const
{
    QString english = QStringLiteral("&Try in Quizmere");
    return lookup("designer_action_try", {}, english);
}

QString DesignerTexts::trying() const
{
    QString english = QStringLiteral("Importing the exam into Quizmere…");
    return lookup("designer_trying", {}, english);
}

QString DesignerTexts::tried() const
{
    QString english = QStringLiteral("The exam is in Quizmere's library; Quizmere opens.");
    return lookup("designer_tried", {}, english);
}

QString DesignerTexts::try_failed(const QString &reason) const
{
    QString english = QStringLiteral("The exam could not be imported: {reason}");
    english.replace(QStringLiteral("{reason}"), reason);
    return lookup("designer_try_failed", {reason}, english);
}

QString DesignerTexts::action_print() const
{
    QString english = QStringLiteral("P&rint…");
    return lookup("designer_action_print", {}, english);
}

QString DesignerTexts::recovered() const
{
    QString english = QStringLiteral("Recovered unsaved changes");
    return lookup("designer_recovered", {}, english);
}
