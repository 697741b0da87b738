// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/QuestionListModel.h"

#include "core/authoring/DesignDocument.h"
#include "core/exam/QuestionLines.h"
#include "core/l10n/DesignerTexts.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QIODevice>
#include <QMimeData>

#include <algorithm>

namespace {

// Presents the document's questions as a flat list and turns drag and drop into a request to move
// rows. Nothing is cached: rowCount and data read the document each time, and its signals are
// passed on as a model reset or a changed row. For a drag, mimeData packs the row numbers under
// this private type, dropMimeData unpacks them and emits moveRequested, and the order changes only
// when the document itself does.
const QString rowsMimeType = QStringLiteral("application/x-quizmere-designer-rows");

char16_t kindGlyph(std::optional<qint64> type)
{
    // A question without a type is looked up as -1, and whatever matches no case gets the plain
    // text icon.
    switch (type.value_or(-1)) {
    case Questions::singleChoice:
        return MaterialIcons::radioChecked;
    case Questions::multipleChoice:
        return MaterialIcons::checkBox;
    case Questions::dragAndDrop:
        return MaterialIcons::openWith;
    case Questions::hotArea:
        return MaterialIcons::touchApp;
    default:
        return MaterialIcons::subject;
    }
}

} // namespace

QuestionListModel::QuestionListModel(DesignDocument &document, QObject *parent)
    : QAbstractListModel(parent), m_document(document)
{
    connect(&document, &DesignDocument::questionsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&document, &DesignDocument::questionChanged, this, [this](int row) {
        // No roles are named, so views reread them all; a change of kind alters the icon and the
        // tooltip as well as the text.
        emit dataChanged(index(row), index(row));
    });
}

int QuestionListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so any valid parent has 0 rows.
    return parent.isValid() ? 0 : m_document.questionCount();
}

QString QuestionListModel::firstLine(const QString &askHtml)
{
    // Picture lines and blank lines are skipped: a picture line, an empty line and "  What is
    // shown? " give "What is shown?".
    for (const QString &line : QuestionLines::split(askHtml)) {
        if (!QuestionLines::isImageLine(line) && !line.trimmed().isEmpty())
            return line.trimmed();
    }
    return DesignerTexts::current().untitled_question();
}

QString QuestionListModel::kindName(std::optional<qint64> questionType)
{
    const DesignerTexts &t = DesignerTexts::current();
    // The question editor's heading uses this too, so a kind has the same name in both places.
    switch (questionType.value_or(-1)) {
    case Questions::singleChoice:
        return t.kind_single_choice();
    case Questions::multipleChoice:
        return t.kind_multiple_choice();
    case Questions::dragAndDrop:
        return t.kind_drag_and_drop();
    case Questions::hotArea:
        return t.kind_hot_area();
    default:
        return t.kind_text_only();
    }
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that outlived a shortening of the document.
    if (!index.isValid() || index.row() >= m_document.questionCount())
        return {};
    const QuestionPtr &question = m_document.exam().Questions.at(index.row());
    const QString text = firstLine(question->AskHtml.value_or(QString()));
    switch (role) {
    case Qt::DisplayRole:
        // The text is filled in last, so a "%1" typed in a question stays as it is. Row 0 with
        // "What?" shows "1. What?".
        return QStringLiteral("%1. %2").arg(index.row() + 1).arg(text);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return DesignerTexts::current().question_row(index.row() + 1, kindName(question->QuestionType), text);
    case Qt::DecorationRole:
        return MaterialIcons::icon(kindGlyph(question->QuestionType), Theme::color(ThemeRole::MutedText), 18);
    default:
        return {};
    }
}

Qt::ItemFlags QuestionListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // Rows can be dragged but not dropped on; only the invalid index, the space between and below
    // the rows, takes a drop.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags | Qt::ItemIsDropEnabled;
}

Qt::DropActions QuestionListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList QuestionListModel::mimeTypes() const
{
    return {rowsMimeType};
}

QMimeData *QuestionListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        rows.append(index.row());
    // The selection may come in the order of clicking, so rows 5 and 2 are sent as 2 and 5, in
    // list order.
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << rows;
    auto *data = new QMimeData;
    data->setData(rowsMimeType, bytes);
    return data;
}

bool QuestionListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &) const
{
    return action == Qt::MoveAction && data && data->hasFormat(rowsMimeType);
}

bool QuestionListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, 0, parent))
        return false;
    QList<int> rows;
    QDataStream stream(data->data(rowsMimeType));
    // Must read the same type that mimeData wrote, a QList<int>.
    stream >> rows;
    // A negative row means that the drop was not between two rows: it then goes before the parent
    // row, or to the end when there is none.
    if (row < 0)
        row = parent.isValid() ? parent.row() : rowCount();
    // `row` counts all rows; the move counts only those that stay.
    const int to = row - int(std::count_if(rows.cbegin(), rows.cend(), [row](int r) { return r < row; }));
    emit moveRequested(rows, to);
    // The edit moves the rows itself: the view must not remove the dragged ones.
    return false;
}
