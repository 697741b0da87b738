// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/ExamPropertiesForm.h"

#include "core/authoring/DesignChecks.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/UndoKeysToWindow.h"
#include "gui/theme/Theme.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Binds the exam's header fields to the document in both directions. Typing in title, code,
// version or unique code goes out at once through editHeader() with a merge key of that field's
// own, and finishing the field calls closeStep(); certification is applied only when its editing
// finishes. Changes come back through headerChanged to showHeader(), which refills the fields
// without starting new edits, because setText() doesn't emit textEdited. The picture folder is
// only displayed here: the button passes a request on, and the field follows pictureFolderChanged.
// An emptied field is stored as an absent value, not as an empty text.
std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Sets a field's text without moving its cursor when it already holds it.
void showText(QLineEdit *field, const std::optional<QString> &value)
{
    const QString text = value.value_or(QString());
    // An absent value and an empty text look the same here. When a letter typed in the middle of a
    // field comes back as a header change, the texts are equal and the cursor stays; an
    // unconditional setText() would throw it to the end after each key.
    if (field->text() != text)
        field->setText(text);
}

} // namespace

ExamPropertiesForm::ExamPropertiesForm(DesignWorkspace &workspace, QWidget *parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("examProperties"));
    const DesignerTexts &t = DesignerTexts::current();
    setAccessibleName(t.exam_properties());
    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    m_title = addField(QStringLiteral("examTitle"), t.exam_title(), this);
    m_code = addField(QStringLiteral("examCode"), t.exam_code(), this);
    m_version = addField(QStringLiteral("examVersion"), t.exam_version(), this);
    m_uniqueCode = addField(QStringLiteral("uniqueCode"), t.exam_unique_code(), this);
    m_uniqueCodeProblem = new QLabel(this);
    m_uniqueCodeProblem->setObjectName(QStringLiteral("uniqueCodeProblem"));
    m_uniqueCodeProblem->setWordWrap(true);
    Theme::style(m_uniqueCodeProblem, Component::problemText);
    m_certification = addField(QStringLiteral("certification"), t.exam_certification(), this);
    m_certification->setPlaceholderText(t.certification_hint());

    auto *folderRow = new QWidget(this);
    auto *folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    m_pictureFolder = new QLineEdit(folderRow);
    m_pictureFolder->setObjectName(QStringLiteral("pictureFolder"));
    m_pictureFolder->setReadOnly(true);
    m_pictureFolder->setAccessibleName(t.picture_folder());
    m_choosePictureFolder = new QPushButton(t.choose_folder(), folderRow);
    m_choosePictureFolder->setObjectName(QStringLiteral("choosePictureFolder"));
    m_choosePictureFolder->setAccessibleName(t.choose_picture_folder());
    folderLayout->addWidget(m_pictureFolder, 1);
    folderLayout->addWidget(m_choosePictureFolder);

    form->addRow(t.exam_title(), m_title);
    form->addRow(t.exam_code(), m_code);
    form->addRow(t.exam_version(), m_version);
    form->addRow(t.exam_unique_code(), m_uniqueCode);
    form->addRow(QString(), m_uniqueCodeProblem);
    form->addRow(t.exam_certification(), m_certification);
    form->addRow(t.picture_folder(), folderRow);

    // textEdited reports the user's typing only, unlike textChanged, so showHeader() can refill
    // the field without looping. The edit captures `text` by reference and therefore has to run
    // before this handler returns.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_workspace.editHeader([&](ExamHeader &h) { h.ExamTitle = optionalText(text); }, QStringLiteral("title"),
                               DesignerTexts::current().exam_title());
    });
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_workspace.editHeader([&](ExamHeader &h) { h.ExamCode = optionalText(text); }, QStringLiteral("code"),
                               DesignerTexts::current().exam_code());
    });
    connect(m_version, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_workspace.editHeader([&](ExamHeader &h) { h.ExamVersion = optionalText(text); }, QStringLiteral("version"),
                               DesignerTexts::current().exam_version());
    });
    connect(m_uniqueCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_workspace.editHeader([&](ExamHeader &h) { h.UniqueCode = optionalText(text); }, QStringLiteral("unique"),
                               DesignerTexts::current().exam_unique_code());
    });
    // Applied when finished rather than per key: a half-typed value such as {"a": doesn't parse
    // and would be stored as a plain string on the way.
    connect(m_certification, &QLineEdit::editingFinished, this, &ExamPropertiesForm::applyCertification);
    // Certification is left out because it passes no merge key, so it has no run of keystrokes to
    // close.
    for (QLineEdit *field : {m_title, m_code, m_version, m_uniqueCode})
        connect(field, &QLineEdit::editingFinished, &m_workspace, &DesignWorkspace::closeStep);
    connect(m_choosePictureFolder, &QPushButton::clicked, this, &ExamPropertiesForm::choosePictureFolderRequested);

    DesignDocument &document = m_workspace.document();
    connect(&document, &DesignDocument::headerChanged, this, &ExamPropertiesForm::showHeader);
    connect(&document, &DesignDocument::pictureFolderChanged, this,
            [this] { m_pictureFolder->setText(m_workspace.document().pictureFolder()); });
    // The signals report later changes only, so the form is filled once by hand, after all its
    // fields exist.
    showHeader();
    m_pictureFolder->setText(document.pictureFolder());
}

// Makes a named field but neither places it in the layout nor connects it; the constructor does
// both. The label doubles as the accessible name.
QLineEdit *ExamPropertiesForm::addField(const QString &objectName, const QString &label, QWidget *form)
{
    auto *field = new QLineEdit(form);
    field->setObjectName(objectName);
    field->setAccessibleName(label);
    UndoKeysToWindow::install(field);
    return field;
}

// Runs after every header change, including those this form caused, so it must not disturb a field
// being typed in.
void ExamPropertiesForm::showHeader()
{
    const Exam &exam = m_workspace.document().exam();
    showText(m_title, exam.ExamTitle);
    showText(m_code, exam.ExamCode);
    showText(m_version, exam.ExamVersion);
    showText(m_uniqueCode, exam.UniqueCode);
    // A focused certification field may hold typing that isn't applied yet, and a change to
    // another header field would wipe it. After Return the focus stays, so the typed form stays
    // too: abc is shown as "abc", with JSON's quotes, at the next refill without focus.
    if (!m_certification->hasFocus()) {
        m_certification->setText(exam.Certification.is_null() ? QString()
                                                               : QString::fromStdString(exam.Certification.dump()));
    }
    showUniqueCodeProblem();
}

// The check answers with a short key: no key means no problem, "empty" gets its own message, and
// any other key falls to the "unsafe" message. A new key would need its own branch to be told
// apart.
void ExamPropertiesForm::showUniqueCodeProblem()
{
    const QString problem = DesignChecks::uniqueCodeProblem(m_workspace.document().exam().UniqueCode);
    const DesignerTexts &t = DesignerTexts::current();
    const QString text = problem.isEmpty()                   ? QString()
                         : problem == QLatin1String("empty") ? t.unique_code_empty()
                                                             : t.unique_code_unsafe();
    m_uniqueCodeProblem->setText(text);
    m_uniqueCodeProblem->setVisible(!text.isEmpty());
    // The message is also given to screen readers on the field itself; an empty text clears it
    // once the code is accepted.
    m_uniqueCode->setAccessibleDescription(text);
}

// Turns the typed text into a JSON value: 12 becomes a number, "12" in quotes a string, and abc,
// which isn't JSON, the string abc. Since showHeader() displays the dumped value, applying a
// displayed text again gives the same value.
void ExamPropertiesForm::applyCertification()
{
    const QString text = m_certification->text().trimmed();
    // Starts as JSON null, which is what a blank field stores and what showHeader() shows as blank
    // again.
    nlohmann::ordered_json value;
    if (!text.isEmpty()) {
        // A bare text is taken as a JSON string; anything that reads as JSON as that value.
        value = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
        // With exceptions turned off in the call above, a failed parse returns a discarded value,
        // which must be replaced before it reaches the header.
        if (value.is_discarded())
            value = text.toStdString();
    }
    m_workspace.editHeader([&](ExamHeader &h) { h.Certification = value; }, QString(),
                           DesignerTexts::current().exam_certification());
}
