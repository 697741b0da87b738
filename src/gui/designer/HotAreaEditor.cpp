// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/HotAreaEditor.h"

#include "core/authoring/AnswerPicture.h"
#include "core/authoring/HotAreaSet.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/RectCanvas.h"
#include "gui/designer/UndoKeysToWindow.h"
#include "gui/theme/Theme.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a question's hot areas on a canvas and writes edits back to the document. Canvas signals
// and side fields go through change(), which reads the areas from the question, alters them and
// writes them back; questionChanged then leads to refresh(), which rebuilds the canvas items, and
// showCurrent() fills the side fields from the chosen one. Items keep the order of the set's
// areas, so an index means the same in both. Until showQuestion() names a question, m_index is -1
// and refresh() does nothing. m_filling keeps the checkbox's own refilling from becoming an edit.
HotAreaEditor::HotAreaEditor(DesignWorkspace &workspace, QWidget *parent)
    : QWidget(parent), m_workspace(workspace)
{
    setObjectName(QStringLiteral("hotAreaEditor"));
    const DesignerTexts &t = DesignerTexts::current();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new RectCanvas(this);
    m_canvas->setObjectName(QStringLiteral("hotAreaCanvas"));
    m_canvas->setAccessibleName(t.picture_areas());
    m_canvas->setAccessibleDescription(t.canvas_keys_areas());
    // The canvas calls this after the constructor has returned, so the texts are fetched anew
    // instead of capturing the local reference. An item's mark stands for "right", and a label is
    // appended only when there is one.
    m_canvas->setItemNoun([](int number, const RectCanvas::Item &item) {
        const DesignerTexts &t = DesignerTexts::current();
        return t.area_accessible(number, item.marked ? t.area_right() : t.area_wrong(), item.rect.x(), item.rect.y(),
                                 item.rect.width(), item.rect.height())
               + (item.label.isEmpty() ? QString() : QStringLiteral(", ") + item.label);
    });
    layout->addWidget(m_canvas, 1);

    auto *side = new QVBoxLayout;
    auto *form = new QFormLayout;
    m_label = new QLineEdit(this);
    m_label->setObjectName(QStringLiteral("areaLabel"));
    m_label->setAccessibleName(t.area_label());
    UndoKeysToWindow::install(m_label);
    m_right = new QCheckBox(t.area_right(), this);
    m_right->setObjectName(QStringLiteral("areaRight"));
    m_right->setAccessibleName(t.area_is_right());
    form->addRow(t.area_label(), m_label);
    form->addRow(QString(), m_right);
    side->addLayout(form);
    m_add = new QPushButton(t.add_area(), this);
    m_add->setObjectName(QStringLiteral("addArea"));
    m_add->setAccessibleName(t.add_area());
    m_remove = new QPushButton(t.remove_area(), this);
    m_remove->setObjectName(QStringLiteral("removeArea"));
    m_remove->setAccessibleName(t.remove_area());
    side->addWidget(m_add);
    side->addWidget(m_remove);
    m_sharedTops = new QLabel(t.shared_tops_problem(), this);
    m_sharedTops->setObjectName(QStringLiteral("sharedTops"));
    m_sharedTops->setWordWrap(true);
    Theme::style(m_sharedTops, Component::problemText);
    m_fixTops = new QPushButton(t.fix_shared_tops(), this);
    m_fixTops->setObjectName(QStringLiteral("fixSharedTops"));
    m_fixTops->setAccessibleName(t.fix_shared_tops());
    side->addWidget(m_sharedTops);
    side->addWidget(m_fixTops);
    side->addStretch(1);
    layout->addLayout(side);

    const QString areasText = t.edit_areas();
    connect(m_canvas, &RectCanvas::addRequested, this, [this, areasText](const QRect &rect) {
        // A new area starts without a label and as a wrong one.
        change([&](HotAreaSet &set) { set.areas.append({QString(), rect, false}); }, areasText);
        // Relies on the edit having already refreshed the canvas through questionChanged: with
        // three areas before, there are now four items and the new one is at index 3.
        m_canvas->setCurrent(int(m_canvas->items().size()) - 1);
    });
    connect(m_canvas, &RectCanvas::changeRequested, this, [this, areasText](int i, const QRect &rect) {
        // The index comes from the canvas while the set is read anew from the question, so it is
        // checked against the set before use.
        change([&](HotAreaSet &set) { if (i < set.areas.size()) set.areas[i].rect = rect; }, areasText);
    });
    connect(m_canvas, &RectCanvas::removeRequested, this, [this, areasText](int i) {
        change([&](HotAreaSet &set) { if (i < set.areas.size()) set.areas.removeAt(i); }, areasText);
    });
    connect(m_canvas, &RectCanvas::toggleRequested, this, [this, areasText](int i) {
        change([&](HotAreaSet &set) { if (i < set.areas.size()) set.areas[i].right = !set.areas[i].right; }, areasText);
    });
    connect(m_canvas, &RectCanvas::currentChanged, this, &HotAreaEditor::showCurrent);
    connect(m_label, &QLineEdit::textEdited, this, [this, areasText](const QString &text) {
        const int i = m_canvas->current();
        // The merge key carries the area's index, for example area-label-2, so typing in one
        // area's label never shares a key with another's.
        change([&](HotAreaSet &set) { if (i >= 0 && i < set.areas.size()) set.areas[i].label = text; }, areasText,
               QStringLiteral("area-label-%1").arg(i));
    });
    connect(m_label, &QLineEdit::editingFinished, &m_workspace, &DesignWorkspace::closeStep);
    // toggled also fires when showCurrent() sets the box. Without the m_filling test, merely
    // choosing another area could write an edit to the question.
    connect(m_right, &QCheckBox::toggled, this, [this, areasText](bool on) {
        const int i = m_canvas->current();
        if (m_filling || i < 0)
            return;
        change([&](HotAreaSet &set) { if (i < set.areas.size()) set.areas[i].right = on; }, areasText);
    });
    connect(m_add, &QPushButton::clicked, m_canvas, &RectCanvas::addAtDefaultPlace);
    connect(m_remove, &QPushButton::clicked, m_canvas, &RectCanvas::removeCurrent);
    connect(m_fixTops, &QPushButton::clicked, this, [this, areasText] {
        change([](HotAreaSet &set) { set = set.withDistinctTops(); }, areasText);
    });
    connect(&m_workspace.document(), &DesignDocument::questionChanged, this, [this](int index) {
        if (index == m_index)
            refresh();
    });
    // The picture's name is resolved against this folder, so a new folder can bring a different
    // picture or none.
    connect(&m_workspace.document(), &DesignDocument::pictureFolderChanged, this, &HotAreaEditor::refresh);
}

// The choice is cleared because an index from the previous question would point at an unrelated
// area in the new one.
void HotAreaEditor::showQuestion(int index)
{
    m_index = index;
    m_canvas->setCurrent(-1);
    refresh();
}

// Reads, edits and writes the whole set inside the workspace's edit, so `edit` works on the
// question as it stands then and not on the canvas's copy. `edit` is captured by reference and
// must be run before this returns.
void HotAreaEditor::change(const std::function<void(HotAreaSet &)> &edit, const QString &text, const QString &mergeKey)
{
    m_workspace.editQuestion(
        m_index,
        [&](Questions &q) {
            HotAreaSet set = HotAreaSet::read(q);
            edit(set);
            set.writeTo(q);
        },
        mergeKey, text);
}

void HotAreaEditor::refresh()
{
    // Covers the time before the first question is shown, and an index left beyond the end after
    // the number of questions has shrunk.
    if (m_index < 0 || m_index >= m_workspace.document().questionCount())
        return;
    const Questions question = m_workspace.document().question(m_index);
    const int imageIndex = AnswerPicture::indexIn(question);
    QImage picture;
    QSize size;
    // Without an answer picture both the image and the size stay empty, which clears the canvas's
    // picture and disables adding below.
    if (imageIndex >= 0) {
        const ImagesItems &image = question.ImagesItems.at(imageIndex);
        // The size comes from the question's own image entry, not from the loaded file. If the
        // file is missing or unreadable, the canvas still receives that size and areas can still
        // be added.
        size = AnswerPicture::sizeOf(image);
        const QString name = image.PictureName.value_or(QString());
        if (!name.isEmpty())
            picture = QImageReader(QDir(m_workspace.document().pictureFolder()).filePath(name)).read();
    }
    m_canvas->setPicture(picture, size);
    const HotAreaSet set = HotAreaSet::read(question);
    QList<RectCanvas::Item> items;
    for (const HotArea &area : set.areas)
        items.append({area.rect, area.label, area.right, {}, {}});
    m_canvas->setItems(items);
    // The problem text and its button appear together, and only while some areas share a top edge.
    const bool shared = !set.sharedTops().isEmpty();
    m_sharedTops->setVisible(shared);
    m_fixTops->setVisible(shared);
    m_add->setEnabled(!size.isEmpty());
    // Must follow setItems(), since it reads the label and mark from the canvas's items.
    showCurrent();
}

void HotAreaEditor::showCurrent()
{
    const int i = m_canvas->current();
    // The current index can be -1 for no choice, or lie past the end: after a removal leaves two
    // items, an index of 2 counts as nothing chosen.
    const bool chosen = i >= 0 && i < m_canvas->items().size();
    m_filling = true;
    const QString label = chosen ? m_canvas->items().at(i).label : QString();
    // Setting an equal text would move the cursor to the end while the author types in the middle
    // of the label.
    if (m_label->text() != label)
        m_label->setText(label);
    m_right->setChecked(chosen && m_canvas->items().at(i).marked);
    m_filling = false;
    m_label->setEnabled(chosen);
    m_right->setEnabled(chosen);
    m_remove->setEnabled(chosen);
}
