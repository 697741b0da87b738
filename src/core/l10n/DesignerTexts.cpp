// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/l10n/DesignerTexts.h"

#include "core/l10n/MessageRegistry.h"

namespace {

// The catalogue's text of designer_<key>, else the English one; both with {name} replaced
// by the argument of that name.
QString lookup(const char *key, std::initializer_list<std::pair<const char *, QString>> arguments, QString english)
{
    // The catalogue receives only the values, in the order of `arguments`, while the names serve
    // the English text alone. Both ways must describe the same call: reordering the pairs of a
    // caller changes what the catalogue sees, even though the English result stays the same.
    QStringList values;
    // `english` is a parameter taken by value, so it is filled in place. For {"number", "3"} the
    // loop builds "{number}" and replaces each occurrence, turning "choice {number} has no text"
    // into "choice 3 has no text". The match includes the braces and the case. A placeholder
    // without a pair of the same name stays in the text as written.
    for (const auto &[name, value] : arguments) {
        values.append(value);
        english.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    }
    // The English text is finished before the catalogue is asked, so it can stand in at once when
    // the catalogue has nothing for the key. The key is a plain string: a misspelt one still
    // compiles and shows up only as English text in a translated program. "untitled" is looked up
    // as "designer_untitled".
    return MessageRegistry::lookup(QLatin1String("designer_") + QLatin1String(key), values).value_or(english);
}

} // namespace

// The one shared object, made on the first call and kept until the program ends; C++ makes this
// first construction safe between threads. The methods below keep no text: each call looks its
// text up again and returns a new string, so a string that a caller has stored does not follow a
// later change of language.
const DesignerTexts &DesignerTexts::current()
{
    // Const and local to the function: callers get a reference that stays valid while the program
    // runs, and must not delete it.
    static const DesignerTexts texts;
    return texts;
}

QString DesignerTexts::application_title() const
{
    return lookup("application_title", {}, QStringLiteral("Quizmere Exam Designer"));
}

QString DesignerTexts::untitled() const
{
    return lookup("untitled", {}, QStringLiteral("Untitled"));
}

QString DesignerTexts::untitled_question() const
{
    return lookup("untitled_question", {}, QStringLiteral("(no text yet)"));
}

// `version` goes in as given, and the \n splits the text into a title line and a description. A
// translation needs its own line break to keep that form.
QString DesignerTexts::about_text(const QString &version) const
{
    return lookup("about_text", {{"version", version}}, QStringLiteral("Quizmere Exam Designer {version}\nDesign exams for Quizmere: questions, pictures with their areas and tiles, checks and packing."));
}

// In menu and action texts Qt reads & as the mark of the access key: "&File" shows as File and
// opens with Alt+F. A translation picks its own letter, and a literal ampersand must be written as
// &&. The five menu titles use F, E, Q, V and H, so none of them compete on the menu bar.
QString DesignerTexts::menu_file() const
{
    return lookup("menu_file", {}, QStringLiteral("&File"));
}

QString DesignerTexts::menu_edit() const
{
    return lookup("menu_edit", {}, QStringLiteral("&Edit"));
}

QString DesignerTexts::menu_question() const
{
    return lookup("menu_question", {}, QStringLiteral("&Question"));
}

QString DesignerTexts::menu_view() const
{
    return lookup("menu_view", {}, QStringLiteral("&View"));
}

QString DesignerTexts::menu_help() const
{
    return lookup("menu_help", {}, QStringLiteral("&Help"));
}

QString DesignerTexts::menu_recent() const
{
    return lookup("menu_recent", {}, QStringLiteral("Open &Recent"));
}

QString DesignerTexts::toolbar() const
{
    return lookup("toolbar", {}, QStringLiteral("Tools"));
}

QString DesignerTexts::action_new() const
{
    return lookup("action_new", {}, QStringLiteral("&New"));
}

// The ellipsis is the single character … and not three dots, here and in the other texts that have
// one. The file therefore has to stay encoded as UTF-8, or these literals change.
QString DesignerTexts::action_open() const
{
    return lookup("action_open", {}, QStringLiteral("&Open…"));
}

QString DesignerTexts::action_save() const
{
    return lookup("action_save", {}, QStringLiteral("&Save"));
}

// The access key is A because action_save already has S.
QString DesignerTexts::action_save_as() const
{
    return lookup("action_save_as", {}, QStringLiteral("Save &As…"));
}

QString DesignerTexts::action_pack() const
{
    return lookup("action_pack", {}, QStringLiteral("&Pack…"));
}

QString DesignerTexts::action_quit() const
{
    return lookup("action_quit", {}, QStringLiteral("&Quit"));
}

QString DesignerTexts::action_undo() const
{
    return lookup("action_undo", {}, QStringLiteral("&Undo"));
}

QString DesignerTexts::action_redo() const
{
    return lookup("action_redo", {}, QStringLiteral("&Redo"));
}

QString DesignerTexts::action_duplicate() const
{
    return lookup("action_duplicate", {}, QStringLiteral("D&uplicate"));
}

QString DesignerTexts::action_delete() const
{
    return lookup("action_delete", {}, QStringLiteral("&Delete"));
}

QString DesignerTexts::action_move_up() const
{
    return lookup("action_move_up", {}, QStringLiteral("Move &Up"));
}

// The access key is W because action_delete already has D.
QString DesignerTexts::action_move_down() const
{
    return lookup("action_move_down", {}, QStringLiteral("Move Do&wn"));
}

QString DesignerTexts::action_about() const
{
    return lookup("action_about", {}, QStringLiteral("&About"));
}

// The add_ texts name the command that makes a question, the kind_ texts further down name the
// kind itself. Both groups cover the same five kinds, so a new kind needs an entry in each.
QString DesignerTexts::add_single_choice() const
{
    return lookup("add_single_choice", {}, QStringLiteral("Add single choice"));
}

QString DesignerTexts::add_multiple_choice() const
{
    return lookup("add_multiple_choice", {}, QStringLiteral("Add multiple choice"));
}

QString DesignerTexts::add_drag_and_drop() const
{
    return lookup("add_drag_and_drop", {}, QStringLiteral("Add drag and drop"));
}

QString DesignerTexts::add_hot_area() const
{
    return lookup("add_hot_area", {}, QStringLiteral("Add hot area"));
}

QString DesignerTexts::add_text_only() const
{
    return lookup("add_text_only", {}, QStringLiteral("Add text only"));
}

QString DesignerTexts::add_question() const
{
    return lookup("add_question", {}, QStringLiteral("Add question"));
}

QString DesignerTexts::move_questions() const
{
    return lookup("move_questions", {}, QStringLiteral("Move questions"));
}

// A kind text is a finished phrase that can be passed as `kind` to question_row and
// question_heading, which insert it without change. It has to fit after a comma as well as alone.
QString DesignerTexts::kind_single_choice() const
{
    return lookup("kind_single_choice", {}, QStringLiteral("Single choice"));
}

QString DesignerTexts::kind_multiple_choice() const
{
    return lookup("kind_multiple_choice", {}, QStringLiteral("Multiple choice"));
}

QString DesignerTexts::kind_drag_and_drop() const
{
    return lookup("kind_drag_and_drop", {}, QStringLiteral("Drag and drop"));
}

QString DesignerTexts::kind_hot_area() const
{
    return lookup("kind_hot_area", {}, QStringLiteral("Hot area"));
}

QString DesignerTexts::kind_text_only() const
{
    return lookup("kind_text_only", {}, QStringLiteral("Text only"));
}

// With 3, "Hot area" and "Pick the port" the English text becomes "Question 3, Hot area: Pick the
// port", and the catalogue gets those three values in that order. The kind must already be in the
// user's language, since nothing translates it here.
QString DesignerTexts::question_row(int number, const QString &kind, const QString &text) const
{
    // QString::number writes plain digits without group separators whatever the locale: 1200
    // becomes "1200", not "1,200". The number is also shown as given, so a caller holding an index
    // from 0 has to add one itself.
    return lookup("question_row", {{"number", QString::number(number)}, {"kind", kind}, {"text", text}}, QStringLiteral("Question {number}, {kind}: {text}"));
}

// The short form of question_row, without the question's text: 3 and "Hot area" give "Question 3 ·
// Hot area".
QString DesignerTexts::question_heading(int number, const QString &kind) const
{
    return lookup("question_heading", {{"number", QString::number(number)}, {"kind", kind}}, QStringLiteral("Question {number} · {kind}"));
}

QString DesignerTexts::questions() const
{
    return lookup("questions", {}, QStringLiteral("Questions"));
}

QString DesignerTexts::exam_properties() const
{
    return lookup("exam_properties", {}, QStringLiteral("Exam properties"));
}

QString DesignerTexts::exam_title() const
{
    return lookup("exam_title", {}, QStringLiteral("Title"));
}

QString DesignerTexts::exam_code() const
{
    return lookup("exam_code", {}, QStringLiteral("Code"));
}

QString DesignerTexts::exam_version() const
{
    return lookup("exam_version", {}, QStringLiteral("Version"));
}

QString DesignerTexts::exam_unique_code() const
{
    return lookup("exam_unique_code", {}, QStringLiteral("Unique code"));
}

QString DesignerTexts::exam_certification() const
{
    return lookup("exam_certification", {}, QStringLiteral("Certification"));
}

// The braces in this text are part of the JSON example and not a placeholder. They survive because
// lookup replaces only the names it is given, and here it is given none.
QString DesignerTexts::certification_hint() const
{
    return lookup("certification_hint", {}, QStringLiteral("A name, or JSON such as {\"Vendor\": \"…\"}"));
}

QString DesignerTexts::picture_folder() const
{
    return lookup("picture_folder", {}, QStringLiteral("Picture folder"));
}

QString DesignerTexts::choose_folder() const
{
    return lookup("choose_folder", {}, QStringLiteral("Choose…"));
}

QString DesignerTexts::choose_picture_folder() const
{
    return lookup("choose_picture_folder", {}, QStringLiteral("Choose the picture folder"));
}

QString DesignerTexts::unique_code_empty() const
{
    return lookup("unique_code_empty", {}, QStringLiteral("The unique code is empty: Quizmere refuses an exam without one."));
}

// The doubled backslash is C++ escaping; the user sees a single one. The text spells out the rule
// for the code, so it has to change together with the check that applies that rule.
QString DesignerTexts::unique_code_unsafe() const
{
    return lookup("unique_code_unsafe", {}, QStringLiteral("The unique code names the exam's picture folder: it must not contain /, \\ or :, nor be . or .."));
}

QString DesignerTexts::question_editor() const
{
    return lookup("question_editor", {}, QStringLiteral("Question editor"));
}

QString DesignerTexts::question_id() const
{
    return lookup("question_id", {}, QStringLiteral("ID"));
}

QString DesignerTexts::question_text() const
{
    return lookup("question_text", {}, QStringLiteral("Question text"));
}

QString DesignerTexts::question_text_hint() const
{
    return lookup("question_text_hint", {}, QStringLiteral("One line per line; pictures with Insert picture…"));
}

QString DesignerTexts::insert_picture() const
{
    return lookup("insert_picture", {}, QStringLiteral("Insert picture…"));
}

QString DesignerTexts::choose_picture() const
{
    return lookup("choose_picture", {}, QStringLiteral("Choose a picture"));
}

// Qt's file dialogs read the patterns from the parentheses, separated by spaces. A translation may
// change the word before them but must keep the patterns, or the dialog hides files it should
// list.
QString DesignerTexts::picture_files_filter() const
{
    return lookup("picture_files_filter", {}, QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"));
}

// Two semicolons separate one filter from the next in Qt's format. The first entry lists the five
// endings offered for opening, the second lets the user reach a file with any other name.
QString DesignerTexts::open_files_filter() const
{
    return lookup("open_files_filter", {}, QStringLiteral("Exams and banks (*.json *.axo *.xml *.gift *.txt);;All files (*)"));
}

// Narrower than open_files_filter: of the endings offered there, only .json belongs to an exam
// document.
QString DesignerTexts::document_files_filter() const
{
    return lookup("document_files_filter", {}, QStringLiteral("Exam documents (*.json)"));
}

// Only the .axo ending, as opposed to the .json of document_files_filter; the two must not be
// swapped, as the dialog would then offer the wrong kind of file.
QString DesignerTexts::exam_files_filter() const
{
    return lookup("exam_files_filter", {}, QStringLiteral("Exam files (*.axo)"));
}

QString DesignerTexts::choices() const
{
    return lookup("choices", {}, QStringLiteral("Choices"));
}

QString DesignerTexts::choice_label() const
{
    return lookup("choice_label", {}, QStringLiteral("Label"));
}

QString DesignerTexts::choice_text() const
{
    return lookup("choice_text", {}, QStringLiteral("Text"));
}

QString DesignerTexts::choice_right() const
{
    return lookup("choice_right", {}, QStringLiteral("Right"));
}

// Unlike choice_text, which is the same for each choice, this names the one it belongs to: the
// label B gives "Text of choice B".
QString DesignerTexts::choice_text_of(const QString &label) const
{
    return lookup("choice_text_of", {{"label", label}}, QStringLiteral("Text of choice {label}"));
}

// Worded as a statement, so that it makes sense as something that is either on or off: "Choice B
// is right".
QString DesignerTexts::choice_right_of(const QString &label) const
{
    return lookup("choice_right_of", {{"label", label}}, QStringLiteral("Choice {label} is right"));
}

QString DesignerTexts::add_choice() const
{
    return lookup("add_choice", {}, QStringLiteral("Add choice"));
}

QString DesignerTexts::remove_choice() const
{
    return lookup("remove_choice", {}, QStringLiteral("Remove choice"));
}

QString DesignerTexts::move_choice_up() const
{
    return lookup("move_choice_up", {}, QStringLiteral("Choice up"));
}

QString DesignerTexts::move_choice_down() const
{
    return lookup("move_choice_down", {}, QStringLiteral("Choice down"));
}

QString DesignerTexts::move_choice() const
{
    return lookup("move_choice", {}, QStringLiteral("Move choice"));
}

QString DesignerTexts::edit_choice() const
{
    return lookup("edit_choice", {}, QStringLiteral("Edit choice"));
}

QString DesignerTexts::edit_question_text() const
{
    return lookup("edit_question_text", {}, QStringLiteral("Edit question text"));
}

QString DesignerTexts::edit_explanation() const
{
    return lookup("edit_explanation", {}, QStringLiteral("Edit explanation"));
}

QString DesignerTexts::edit_answer_text() const
{
    return lookup("edit_answer_text", {}, QStringLiteral("Edit answer text"));
}

QString DesignerTexts::explanation() const
{
    return lookup("explanation", {}, QStringLiteral("Explanation"));
}

QString DesignerTexts::answer_text() const
{
    return lookup("answer_text", {}, QStringLiteral("Answer text"));
}

QString DesignerTexts::choose_answer_picture() const
{
    return lookup("choose_answer_picture", {}, QStringLiteral("Answer picture…"));
}

QString DesignerTexts::no_answer_picture() const
{
    return lookup("no_answer_picture", {}, QStringLiteral("No answer picture yet: choose one to draw on."));
}

// Both sizes are plain ints side by side, so exchanging them compiles without a warning; width
// comes first. "board.png", 640 and 480 give "Answer picture: board.png (640 × 480)". The × is the
// multiplication sign, not the letter x.
QString DesignerTexts::answer_picture_of(const QString &name, int width, int height) const
{
    return lookup("answer_picture_of", {{"name", name}, {"width", QString::number(width)}, {"height", QString::number(height)}}, QStringLiteral("Answer picture: {name} ({width} × {height})"));
}

QString DesignerTexts::checks() const
{
    return lookup("checks", {}, QStringLiteral("Checks"));
}

QString DesignerTexts::check_nothing_found() const
{
    return lookup("check_nothing_found", {}, QStringLiteral("No problems found."));
}

// The frame for a finding about the exam as a whole, which has no question number to show;
// check_of_question is the frame for the others.
QString DesignerTexts::check_of_exam(const QString &text) const
{
    return lookup("check_of_exam", {{"text", text}}, QStringLiteral("Exam: {text}"));
}

// Puts a finding behind the number of its question: 4 with the text of check_empty_text gives
// "Question 4: the question has no text". This is why the findings below begin in lower case and
// end without a full stop.
QString DesignerTexts::check_of_question(int number, const QString &text) const
{
    return lookup("check_of_question", {{"number", QString::number(number)}, {"text", text}}, QStringLiteral("Question {number}: {text}"));
}

// The space at the end belongs to the text, so that a message can follow directly. A translation
// that drops it, as the one for warning_prefix might, runs the two together.
QString DesignerTexts::error_prefix() const
{
    return lookup("error_prefix", {}, QStringLiteral("Error: "));
}

QString DesignerTexts::warning_prefix() const
{
    return lookup("warning_prefix", {}, QStringLiteral("Warning: "));
}

QString DesignerTexts::check_empty_text() const
{
    return lookup("check_empty_text", {}, QStringLiteral("the question has no text"));
}

QString DesignerTexts::check_missing_id() const
{
    return lookup("check_missing_id", {}, QStringLiteral("the question has no ID"));
}

// The ID is inserted as text and not as a number, so whatever was typed is shown unchanged. The
// wording fits the later of two questions with the same ID, not the first one.
QString DesignerTexts::check_duplicate_id(const QString &id) const
{
    return lookup("check_duplicate_id", {{"id", id}}, QStringLiteral("ID {id} is used by an earlier question"));
}

QString DesignerTexts::check_no_right_choice() const
{
    return lookup("check_no_right_choice", {}, QStringLiteral("no choice is marked right"));
}

// Tells the author the effect on scoring: with A and C both marked right, answering either one is
// enough.
QString DesignerTexts::check_several_right() const
{
    return lookup("check_several_right", {}, QStringLiteral("several choices are right: any one of them scores"));
}

// A choice without a text cannot be quoted, so it is named by its position instead.
QString DesignerTexts::check_empty_choice(int number) const
{
    return lookup("check_empty_choice", {{"number", QString::number(number)}}, QStringLiteral("choice {number} has no text"));
}

QString DesignerTexts::check_no_answer_picture() const
{
    return lookup("check_no_answer_picture", {}, QStringLiteral("there is no answer picture"));
}

QString DesignerTexts::check_picture_without_size() const
{
    return lookup("check_picture_without_size", {}, QStringLiteral("the answer picture has no width or height"));
}

// A picture that is used but absent from the folder. check_unused_picture is the reverse case, a
// picture that is there but that nothing refers to.
QString DesignerTexts::check_missing_picture(const QString &name) const
{
    return lookup("check_missing_picture", {{"name", name}}, QStringLiteral("the picture {name} is not in the picture folder"));
}

QString DesignerTexts::check_unused_picture(const QString &name) const
{
    return lookup("check_unused_picture", {{"name", name}}, QStringLiteral("nothing uses the picture {name}"));
}

// Areas, boxes and tiles have separate texts here and in the two methods below, instead of one
// text with the noun as an argument. A translation can then fit grammar and word order to each
// noun.
QString DesignerTexts::check_area_outside(int number) const
{
    return lookup("check_area_outside", {{"number", QString::number(number)}}, QStringLiteral("area {number} lies outside its picture"));
}

QString DesignerTexts::check_box_outside(int number) const
{
    return lookup("check_box_outside", {{"number", QString::number(number)}}, QStringLiteral("box {number} lies outside its picture"));
}

QString DesignerTexts::check_tile_outside(int number) const
{
    return lookup("check_tile_outside", {{"number", QString::number(number)}}, QStringLiteral("tile {number} lies outside its picture"));
}

// The number is that of the later area: if areas 1 and 3 both start at y 40, the message fits area
// 3. Their left edges and sizes make no difference, as the top edge is what scoring compares.
QString DesignerTexts::check_shared_top(int number) const
{
    return lookup("check_shared_top", {{"number", QString::number(number)}}, QStringLiteral("area {number} has the same top edge as an earlier one, so scoring cannot tell them apart"));
}

QString DesignerTexts::check_no_right_area() const
{
    return lookup("check_no_right_area", {}, QStringLiteral("no area is marked right"));
}

// The counterpart of check_tile_without_box: here a box can never be filled rightly, there a tile
// is left over, which may be intended.
QString DesignerTexts::check_box_without_tile(int number) const
{
    return lookup("check_box_without_tile", {{"number", QString::number(number)}}, QStringLiteral("no tile belongs in box {number}"));
}

// The question in parentheses is deliberate wording: a tile without a box can be a wrong answer
// offered on purpose, so the text asks instead of calling it a mistake.
QString DesignerTexts::check_tile_without_box(int number) const
{
    return lookup("check_tile_without_box", {{"number", QString::number(number)}}, QStringLiteral("tile {number} belongs in no box (a distractor?)"));
}

QString DesignerTexts::check_unequal_pairs() const
{
    return lookup("check_unequal_pairs", {}, QStringLiteral("the file's tiles and boxes are not written in pairs; saving writes them again"));
}

QString DesignerTexts::pack_blocked() const
{
    return lookup("pack_blocked", {}, QStringLiteral("The checks found errors: mend them before packing."));
}

// `file` and `pictures` are both strings, so an exchange compiles; the packed file comes first,
// the place of its pictures second.
QString DesignerTexts::packed_to(const QString &file, const QString &pictures) const
{
    return lookup("packed_to", {{"file", file}, {"pictures", pictures}}, QStringLiteral("Packed {file}; pictures in {pictures}"));
}

QString DesignerTexts::unsaved_question() const
{
    return lookup("unsaved_question", {}, QStringLiteral("The exam has unsaved changes. Save them?"));
}

QString DesignerTexts::cannot_open(const QString &reason) const
{
    return lookup("cannot_open", {{"reason", reason}}, QStringLiteral("The file cannot be opened: {reason}"));
}

// The file comes first and the reason second. The reason is inserted as it arrives, in whatever
// language the caller has it; only the sentence around it comes from the catalogue.
QString DesignerTexts::cannot_save(const QString &file, const QString &reason) const
{
    return lookup("cannot_save", {{"file", file}, {"reason", reason}}, QStringLiteral("{file} was not saved: {reason}"));
}

QString DesignerTexts::saved(const QString &file) const
{
    return lookup("saved", {{"file", file}}, QStringLiteral("Saved {file}"));
}

QString DesignerTexts::opened(const QString &file) const
{
    return lookup("opened", {{"file", file}}, QStringLiteral("Opened {file}"));
}

// `time` is a string because the caller formats it; no date format is applied here. With
// "Networks" and "14:05" the middle of the text reads "unsaved changes to Networks (kept 14:05)".
QString DesignerTexts::recovery_offer(const QString &name, const QString &time) const
{
    return lookup("recovery_offer", {{"name", name}, {"time", time}}, QStringLiteral("The designer was closed with unsaved changes to {name} (kept {time}). Recover them?"));
}

QString DesignerTexts::picture_areas() const
{
    return lookup("picture_areas", {}, QStringLiteral("Picture areas"));
}

// This text promises what the keys do, but nothing here binds them. A change to the key handling
// has to be carried over to this text and to its translations.
QString DesignerTexts::canvas_keys_areas() const
{
    return lookup("canvas_keys_areas", {}, QStringLiteral("Drag to draw an area. Insert adds one, Tab goes to the next, arrows move it (Shift: by ten), Alt and arrows resize it, Space marks it right, Delete removes it."));
}

// The order is x, y, width, height, all plain ints that the compiler cannot tell apart. 2,
// "right", 10, 20, 30 and 40 give "Area 2, right, 10, 20, 30 by 40". The verdict is inserted as
// given, so it has to be translated already.
QString DesignerTexts::area_accessible(int number, const QString &verdict, int x, int y, int width, int height) const
{
    return lookup("area_accessible", {{"number", QString::number(number)}, {"verdict", verdict}, {"x", QString::number(x)}, {"y", QString::number(y)}, {"width", QString::number(width)}, {"height", QString::number(height)}}, QStringLiteral("Area {number}, {verdict}, {x}, {y}, {width} by {height}"));
}

// A single word in lower case, as is area_wrong, so that it can stand between the commas of
// area_accessible. area_is_right is the full sentence for use on its own.
QString DesignerTexts::area_right() const
{
    return lookup("area_right", {}, QStringLiteral("right"));
}

QString DesignerTexts::area_wrong() const
{
    return lookup("area_wrong", {}, QStringLiteral("wrong"));
}

QString DesignerTexts::area_label() const
{
    return lookup("area_label", {}, QStringLiteral("Label"));
}

QString DesignerTexts::area_is_right() const
{
    return lookup("area_is_right", {}, QStringLiteral("This area is right"));
}

QString DesignerTexts::add_area() const
{
    return lookup("add_area", {}, QStringLiteral("Add area"));
}

QString DesignerTexts::remove_area() const
{
    return lookup("remove_area", {}, QStringLiteral("Remove area"));
}

QString DesignerTexts::edit_areas() const
{
    return lookup("edit_areas", {}, QStringLiteral("Edit areas"));
}

// Describes the whole picture at once, where check_shared_top names one area.
QString DesignerTexts::shared_tops_problem() const
{
    return lookup("shared_tops_problem", {}, QStringLiteral("Some areas share their top edge: scoring tells areas apart by it alone."));
}

// One pixel is enough because only the top edges are compared: two areas at y 40 can be told apart
// once one of them is at 41.
QString DesignerTexts::fix_shared_tops() const
{
    return lookup("fix_shared_tops", {}, QStringLiteral("Move them apart by a pixel"));
}

QString DesignerTexts::board_areas() const
{
    return lookup("board_areas", {}, QStringLiteral("Board: tiles and boxes"));
}

// Differs from canvas_keys_areas in more than the nouns: Tab visits tiles as well as boxes, and
// Space is not mentioned, since a box has a tile that belongs to it and no right or wrong mark.
QString DesignerTexts::canvas_keys_board() const
{
    return lookup("canvas_keys_board", {}, QStringLiteral("Drag to draw a box. Insert adds a box, Tab goes to the next tile or box, arrows move it (Shift: by ten), Alt and arrows resize it, Delete removes it."));
}

// Takes its numbers in the same order as area_accessible, with the tile's label in the place of
// the verdict.
QString DesignerTexts::tile_accessible(int number, const QString &label, int x, int y, int width, int height) const
{
    return lookup("tile_accessible", {{"number", QString::number(number)}, {"label", label}, {"x", QString::number(x)}, {"y", QString::number(y)}, {"width", QString::number(width)}, {"height", QString::number(height)}}, QStringLiteral("Tile {number}, {label}, {x}, {y}, {width} by {height}"));
}

// The label is that of the tile that belongs in the box, not a name of the box itself: 1 and
// "Router" begin the text with "Box 1, for Router".
QString DesignerTexts::box_accessible(int number, const QString &label, int x, int y, int width, int height) const
{
    return lookup("box_accessible", {{"number", QString::number(number)}, {"label", label}, {"x", QString::number(x)}, {"y", QString::number(y)}, {"width", QString::number(width)}, {"height", QString::number(height)}}, QStringLiteral("Box {number}, for {label}, {x}, {y}, {width} by {height}"));
}

QString DesignerTexts::board_hint() const
{
    return lookup("board_hint", {}, QStringLiteral("Choose a tile or a box on the board, or drag on the board to draw a box."));
}

QString DesignerTexts::tile_label() const
{
    return lookup("tile_label", {}, QStringLiteral("Tile label"));
}

QString DesignerTexts::tile_text() const
{
    return lookup("tile_text", {}, QStringLiteral("Text drawn on the tile"));
}

// Drawing waits for Enter, as the text says, so typing alone does not change the tile.
QString DesignerTexts::tile_text_hint() const
{
    return lookup("tile_text_hint", {}, QStringLiteral("Type a text and press Enter to draw the tile"));
}

QString DesignerTexts::tile_picture() const
{
    return lookup("tile_picture", {}, QStringLiteral("Tile picture…"));
}

QString DesignerTexts::box_tile() const
{
    return lookup("box_tile", {}, QStringLiteral("Tile for this box"));
}

QString DesignerTexts::add_tile() const
{
    return lookup("add_tile", {}, QStringLiteral("Add tile"));
}

QString DesignerTexts::add_box() const
{
    return lookup("add_box", {}, QStringLiteral("Add box"));
}

// Names no noun, so the same text suits a tile and a box.
QString DesignerTexts::remove_board_item() const
{
    return lookup("remove_board_item", {}, QStringLiteral("Remove"));
}

QString DesignerTexts::make_board() const
{
    return lookup("make_board", {}, QStringLiteral("Draw a board for the tiles"));
}

QString DesignerTexts::edit_board() const
{
    return lookup("edit_board", {}, QStringLiteral("Edit tiles and boxes"));
}

QString DesignerTexts::draw_tile() const
{
    return lookup("draw_tile", {}, QStringLiteral("Draw tile"));
}

// The result is an ordinary string: once a caller has stored it as a label, it keeps the language
// it was made in. 3 gives "Tile 3".
QString DesignerTexts::new_tile_label(int number) const
{
    return lookup("new_tile_label", {{"number", QString::number(number)}}, QStringLiteral("Tile {number}"));
}

// Shorter than box_accessible, without position and size: 1 and "Router" give "Box 1: Router".
QString DesignerTexts::box_caption(int number, const QString &label) const
{
    return lookup("box_caption", {{"number", QString::number(number)}, {"label", label}}, QStringLiteral("Box {number}: {label}"));
}

QString DesignerTexts::action_try() const
{
    return lookup("action_try", {}, QStringLiteral("&Try in Quizmere"));
}

// Belongs with the two texts below: this one speaks of an import still going on, tried of one that
// worked and try_failed of one that did not.
QString DesignerTexts::trying() const
{
    return lookup("trying", {}, QStringLiteral("Importing the exam into Quizmere…"));
}

QString DesignerTexts::tried() const
{
    return lookup("tried", {}, QStringLiteral("The exam is in Quizmere's library; Quizmere opens."));
}

// As in cannot_open, the reason closes the sentence, so it may be long or bring its own
// punctuation.
QString DesignerTexts::try_failed(const QString &reason) const
{
    return lookup("try_failed", {{"reason", reason}}, QStringLiteral("The exam could not be imported: {reason}"));
}

QString DesignerTexts::action_print() const
{
    return lookup("action_print", {}, QStringLiteral("P&rint…"));
}

QString DesignerTexts::preview() const
{
    return lookup("preview", {}, QStringLiteral("Preview"));
}

QString DesignerTexts::show_answer() const
{
    return lookup("show_answer", {}, QStringLiteral("Show answer"));
}

QString DesignerTexts::preview_scores_right() const
{
    return lookup("preview_scores_right", {}, QStringLiteral("This answer scores right."));
}

QString DesignerTexts::preview_scores_wrong() const
{
    return lookup("preview_scores_wrong", {}, QStringLiteral("This answer scores wrong."));
}

// The third outcome beside right and wrong, for a kind of question without scoring; showing
// preview_scores_wrong there would mislead the author.
QString DesignerTexts::preview_not_scored() const
{
    return lookup("preview_not_scored", {}, QStringLiteral("Questions of this kind are not scored."));
}

// Reports that the offer made by recovery_offer was carried out; it takes no name, as the offer
// has already given it.
QString DesignerTexts::recovered() const
{
    return lookup("recovered", {}, QStringLiteral("Recovered unsaved changes"));
}
