// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/designer/DesignerWindow.h"

#include "core/app/AppPaths.h"
#include "core/app/Preferences.h"
#include "core/authoring/DesignChecks.h"
#include "core/authoring/DesignFile.h"
#include "core/authoring/ExamPacker.h"
#include "core/authoring/NewQuestion.h"
#include "core/l10n/DesignerTexts.h"
#include "core/pictures/painted/TextTilePainter.h"
#include "gui/designer/ChecksPanel.h"
#include "gui/designer/DesignWorkspace.h"
#include "gui/designer/DragDropEditor.h"
#include "gui/designer/ExamPropertiesForm.h"
#include "gui/designer/FileChooser.h"
#include "gui/designer/HotAreaEditor.h"
#include "gui/designer/QuestionEditor.h"
#include "gui/designer/QuestionListModel.h"
#include "gui/designer/QuestionPreview.h"
#include "gui/designer/TryInQuizmere.h"
#include "gui/navigation/AwaitableDialog.h"
#include "gui/print/PrintActions.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeySequence>
#include <QListView>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace {

// Runs the designer's main window: it builds the panels, menus and toolbar, and carries a document
// through new, open, save, pack, recovery and closing. Documents enter through load(), which
// resets the workspace and shows the first question; changes to questions are pushed to the
// workspace as edits, and showEditorsOf() points the editors and the preview at one row. Dialogs
// are awaited in coroutines, so the window may be gone when one resumes, which a QPointer checks.
// Actions that would replace or close the document first pass askToKeepChanges(). Modified work is
// also kept aside for recovery from time to time.
constexpr int keepIntervalMs = 30 * 1000;
constexpr int recentLimit = 8;
const QString recentKey = QStringLiteral("recentFiles");

// Opened again when the data directory is another (tests give each case its own): a store kept
// from before would write into a folder that is gone, and make it again when the program ends.
Preferences &designerPreferences()
{
    static std::unique_ptr<Preferences> preferences;
    const QString path = QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("designer.ini"));
    if (!preferences || preferences->filePath() != path)
        preferences = std::make_unique<Preferences>(path);
    return *preferences;
}

QStringList recentFiles()
{
    // The paths are stored as one string with a newline between them; skipping empty parts makes a
    // missing value an empty list rather than a list with one empty path.
    QStringList files = designerPreferences().getString(recentKey).value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return files;
}

const TilePictures &tilePainter()
{
    // One painter lives for the rest of the program, so the reference given to the drag and drop
    // editor outlives the window.
    static const TextTilePainter painter;
    return painter;
}

QIcon icon(char16_t glyph)
{
    return MaterialIcons::icon(glyph, Theme::color(ThemeRole::Ink), 20);
}

} // namespace

QString DesignerWindow::applicationTitle()
{
    return DesignerTexts::current().application_title();
}

DesignerWindow::DesignerWindow(ExamSessionService &session, QWidget *parent)
    : QMainWindow(parent), m_session(session), m_workspace(new DesignWorkspace(this))
{
    setObjectName(QStringLiteral("designerWindow"));
    resize(1280, 840);
    // The panels come first: buildActions() looks up the docks by name and connects to the
    // question list's selection model.
    buildPanels();
    buildActions();
    connect(m_workspace, &DesignWorkspace::modifiedChanged, this, &DesignerWindow::updateTitle);
    m_keepTimer.setInterval(keepIntervalMs);
    connect(&m_keepTimer, &QTimer::timeout, this, &DesignerWindow::keepForRecovery);
    m_keepTimer.start();
    // A copy is kept as soon as the user goes to another program, without waiting for the timer.
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            keepForRecovery();
    });
    Exam empty;
    // The window starts on an untitled empty exam by the same path as New, which sets its title,
    // picture folder and editors.
    load(empty, QString(), QString(), {});
}

DesignerWindow::~DesignerWindow()
{
    // The undo stack says it is clean again as it goes, after this window has stopped being one.
    disconnect(m_workspace, nullptr, this, nullptr);
}

void DesignerWindow::buildPanels()
{
    const DesignerTexts &t = DesignerTexts::current();
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("designerSplitter"));

    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    m_properties = new ExamPropertiesForm(*m_workspace, left);
    leftLayout->addWidget(m_properties);
    m_questionModel = new QuestionListModel(m_workspace->document(), this);
    m_questionList = new QListView(left);
    m_questionList->setObjectName(QStringLiteral("questionList"));
    m_questionList->setAccessibleName(t.questions());
    m_questionList->setModel(m_questionModel);
    m_questionList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_questionList->setDragDropMode(QAbstractItemView::InternalMove);
    m_questionList->setDefaultDropAction(Qt::MoveAction);
    m_questionList->setDragEnabled(true);
    m_questionList->setAcceptDrops(true);
    m_questionList->setDropIndicatorShown(true);
    m_questionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_questionList->setTextElideMode(Qt::ElideRight);
    m_questionList->setUniformItemSizes(true);
    leftLayout->addWidget(m_questionList, 1);

    auto *scroll = new QScrollArea(splitter);
    scroll->setObjectName(QStringLiteral("editorScroll"));
    scroll->setWidgetResizable(true);
    m_editor = new QuestionEditor(*m_workspace, scroll);
    // Both picture editors work on the same workspace as the question editor, which is their
    // parent and gets them through setPictureEditors().
    m_hotAreas = new HotAreaEditor(*m_workspace, m_editor);
    m_dragDrop = new DragDropEditor(*m_workspace, tilePainter(), m_editor);
    m_editor->setPictureEditors(m_hotAreas, m_dragDrop);
    connect(m_dragDrop, &DragDropEditor::statusMessage, this, &DesignerWindow::message);
    scroll->setWidget(m_editor);
    splitter->addWidget(left);
    splitter->addWidget(scroll);
    // Extra width goes to the editor; the list on the left keeps its size when the window grows.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 980});
    left->setMinimumWidth(260);
    setCentralWidget(splitter);

    m_preview = new QuestionPreview(*m_workspace, m_session, this);
    auto *previewDock = new QDockWidget(t.preview(), this);
    // buildActions() finds the dock by this name to make its menu entry, so both places must
    // change together.
    previewDock->setObjectName(QStringLiteral("previewDock"));
    previewDock->setWidget(m_preview);
    previewDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::RightDockWidgetArea, previewDock);
    resizeDocks({previewDock}, {360}, Qt::Horizontal);

    m_checks = new ChecksPanel(m_workspace->document(), this);
    auto *checksDock = new QDockWidget(t.checks(), this);
    checksDock->setObjectName(QStringLiteral("checksDock"));
    checksDock->setWidget(m_checks);
    checksDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::BottomDockWidgetArea, checksDock);
    resizeDocks({checksDock}, {150}, Qt::Vertical);

    // Clicks, arrow keys and calls to setCurrentIndex() meet here; no current row is passed on as
    // -1.
    connect(m_questionList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showEditorsOf(current.isValid() ? current.row() : -1); });
    // A reset that leaves no questions has no row to go to, so the editors are told to let go of
    // the one they showed.
    connect(m_questionModel, &QAbstractItemModel::modelReset, this, [this] {
        if (m_questionModel->rowCount() == 0)
            showEditorsOf(-1);
    });
    // A drop in the list comes as a request: the move is done by an undoable edit on the document,
    // and the selection is then put on the rows where the questions landed.
    connect(m_questionModel, &QuestionListModel::moveRequested, this, [this](const QList<int> &rows, int to) {
        DesignEditPtr edit = MoveQuestionsEdit::make(m_workspace->document(), rows, to);
        if (!edit)
            return;
        // The new rows are read now because the edit is moved away into perform() on the next
        // line, leaving the pointer null.
        const QList<int> moved = static_cast<const MoveQuestionsEdit &>(*edit).movedRows();
        m_workspace->perform(std::move(edit), DesignerTexts::current().move_questions());
        for (const int row : moved)
            m_questionList->selectionModel()->select(m_questionModel->index(row), QItemSelectionModel::Select);
        if (!moved.isEmpty())
            m_questionList->selectionModel()->setCurrentIndex(m_questionModel->index(moved.first()), QItemSelectionModel::NoUpdate);
    });
    connect(m_checks, &ChecksPanel::problemActivated, this, &DesignerWindow::showProblem);
    connect(m_editor, &QuestionEditor::statusMessage, this, &DesignerWindow::message);
    connect(m_properties, &ExamPropertiesForm::choosePictureFolderRequested, this, [this] { choosePictureFolder(); });
}

void DesignerWindow::buildActions()
{
    const DesignerTexts &t = DesignerTexts::current();
    // The window owns each action, and the object name lets it be found from outside; an empty key
    // sequence leaves it without a shortcut.
    auto action = [this](const QString &name, const QString &text, const QKeySequence &keys = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        return a;
    };

    QMenu *file = menuBar()->addMenu(t.menu_file());
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *newAction = action(QStringLiteral("newAction"), t.action_new(), QKeySequence::New);
    newAction->setIcon(icon(MaterialIcons::add));
    QAction *openAction = action(QStringLiteral("openAction"), t.action_open(), QKeySequence::Open);
    openAction->setIcon(icon(MaterialIcons::folderOpen));
    QAction *saveAction = action(QStringLiteral("saveAction"), t.action_save(), QKeySequence::Save);
    saveAction->setIcon(icon(MaterialIcons::save));
    QAction *saveAsAction = action(QStringLiteral("saveAsAction"), t.action_save_as(), QKeySequence::SaveAs);
    QAction *packAction = action(QStringLiteral("packAction"), t.action_pack(), QKeySequence(Qt::CTRL | Qt::Key_B));
    packAction->setIcon(icon(MaterialIcons::archive));
    QAction *tryAction = action(QStringLiteral("tryAction"), t.action_try(), QKeySequence(Qt::Key_F5));
    tryAction->setIcon(icon(MaterialIcons::playArrow));
    QAction *printAction = action(QStringLiteral("printAction"), t.action_print(), QKeySequence::Print);
    QAction *quitAction = action(QStringLiteral("quitAction"), t.action_quit(), QKeySequence::Quit);
    m_recentMenu = new QMenu(t.menu_recent(), this);
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    file->addAction(newAction);
    file->addAction(openAction);
    file->addMenu(m_recentMenu);
    file->addSeparator();
    file->addAction(saveAction);
    file->addAction(saveAsAction);
    file->addAction(packAction);
    file->addAction(tryAction);
    file->addAction(printAction);
    file->addSeparator();
    file->addAction(quitAction);
    connect(newAction, &QAction::triggered, this, [this] { newDocument(); });
    connect(openAction, &QAction::triggered, this, [this] { chooseAndOpen(); });
    connect(saveAction, &QAction::triggered, this, [this] { save(); });
    connect(saveAsAction, &QAction::triggered, this, [this] { saveAs(); });
    connect(packAction, &QAction::triggered, this, [this] { pack(); });
    connect(tryAction, &QAction::triggered, this, [this] { tryInQuizmere(); });
    connect(printAction, &QAction::triggered, this, [this] {
        // The exam as a study sheet (with its answers) or as a paper test (with a key), printed
        // by the same pages as the program's.
        PrintActions::Offer offer;
        offer.choice = PrintChoiceDialog::Choice::WithAnswers;
        // The sheet is made later, from a callback, so it gets its own copy of the exam and of the
        // folder instead of reading the workspace then.
        const Exam exam = m_workspace->document().exam().clone();
        const QString folder = m_workspace->document().pictureFolder();
        offer.make = [exam, folder](bool withAnswers) { return PrintDocument::examSheet(exam, folder, withAnswers); };
        PrintActions::offer(this, offer, PrintActions::Action::Preview);
    });
    connect(quitAction, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(t.menu_edit());
    edit->setObjectName(QStringLiteral("editMenu"));
    // The undo stack enables this action and words it after the next step by itself, so it needs
    // no connection here.
    QAction *undo = m_workspace->undoStack().createUndoAction(this, t.action_undo());
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setIcon(icon(MaterialIcons::undo));
    QAction *redo = m_workspace->undoStack().createRedoAction(this, t.action_redo());
    redo->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Shift+Z works besides the platform's own redo keys; the first in the list is the one
    // the menu shows.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    redo->setIcon(icon(MaterialIcons::redo));
    edit->addAction(undo);
    edit->addAction(redo);

    QMenu *question = menuBar()->addMenu(t.menu_question());
    question->setObjectName(QStringLiteral("questionMenu"));
    // The names and types here pair by position with kindTexts below, and the loop counts to 5: a
    // new kind needs an entry in both arrays and a higher bound.
    const std::pair<QString, qint64> kinds[] = {
        {QStringLiteral("addSingleChoice"), Questions::singleChoice},
        {QStringLiteral("addMultipleChoice"), Questions::multipleChoice},
        {QStringLiteral("addDragAndDrop"), Questions::dragAndDrop},
        {QStringLiteral("addHotArea"), Questions::hotArea},
        {QStringLiteral("addTextOnly"), 4},
    };
    const QString kindTexts[] = {t.add_single_choice(), t.add_multiple_choice(), t.add_drag_and_drop(),
                                 t.add_hot_area(), t.add_text_only()};
    QList<QAction *> addActions;
    for (int i = 0; i < 5; ++i) {
        QAction *add = action(kinds[i].first, kindTexts[i]);
        // Each action's handler takes its own copy of the type, as the loop is long over when it
        // is clicked.
        const qint64 type = kinds[i].second;
        connect(add, &QAction::triggered, this, [this, type] { addQuestion(type); });
        question->addAction(add);
        addActions.append(add);
    }
    addActions.first()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    question->addSeparator();
    QAction *duplicate = action(QStringLiteral("duplicateAction"), t.action_duplicate(), QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction *remove = action(QStringLiteral("deleteAction"), t.action_delete());
    QAction *up = action(QStringLiteral("moveUpAction"), t.action_move_up(), QKeySequence(Qt::ALT | Qt::Key_Up));
    QAction *down = action(QStringLiteral("moveDownAction"), t.action_move_down(), QKeySequence(Qt::ALT | Qt::Key_Down));
    QAction *picture = action(QStringLiteral("insertPictureAction"), t.insert_picture(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    picture->setIcon(icon(MaterialIcons::image));
    for (QAction *a : {duplicate, remove, up, down, picture})
        question->addAction(a);
    connect(duplicate, &QAction::triggered, this, &DesignerWindow::duplicateQuestions);
    connect(remove, &QAction::triggered, this, &DesignerWindow::deleteQuestions);
    connect(up, &QAction::triggered, this, [this] { moveQuestions(-1); });
    connect(down, &QAction::triggered, this, [this] { moveQuestions(+1); });
    connect(picture, &QAction::triggered, this, [this] { m_editor->insertPicture(); });
    // Delete in the list removes the chosen questions; elsewhere it edits text.
    auto *deleteKey = new QAction(this);
    deleteKey->setShortcut(QKeySequence::Delete);
    // The key acts while the list itself has the focus, so the menu's delete action carries no
    // shortcut.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    m_questionList->addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &DesignerWindow::deleteQuestions);

    QMenu *view = menuBar()->addMenu(t.menu_view());
    view->setObjectName(QStringLiteral("viewMenu"));
    // The result is used without a check, so the dock must already exist under this name.
    auto *checksDock = findChild<QDockWidget *>(QStringLiteral("checksDock"));
    QAction *toggleChecks = checksDock->toggleViewAction();
    toggleChecks->setObjectName(QStringLiteral("toggleChecksAction"));
    toggleChecks->setText(t.checks());
    toggleChecks->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
    view->addAction(toggleChecks);
    QAction *togglePreview = findChild<QDockWidget *>(QStringLiteral("previewDock"))->toggleViewAction();
    togglePreview->setObjectName(QStringLiteral("togglePreviewAction"));
    togglePreview->setText(t.preview());
    togglePreview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_8));
    view->addAction(togglePreview);

    QMenu *help = menuBar()->addMenu(t.menu_help());
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *about = action(QStringLiteral("aboutAction"), t.action_about());
    help->addAction(about);
    connect(about, &QAction::triggered, this, [this] {
        auto *box = new QMessageBox(QMessageBox::Information, applicationTitle(), DesignerTexts::current().about_text(QStringLiteral(QUIZMERE_VERSION)),
                                    QMessageBox::Close, this);
        box->setObjectName(QStringLiteral("aboutDialog"));
        // open() returns at once, so the box deletes itself when it is closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });

    QToolBar *tools = addToolBar(t.toolbar());
    tools->setObjectName(QStringLiteral("designerToolBar"));
    tools->setMovable(false);
    for (QAction *a : {newAction, openAction, saveAction})
        tools->addAction(a);
    tools->addSeparator();
    tools->addAction(undo);
    tools->addAction(redo);
    tools->addSeparator();
    for (QAction *a : addActions)
        tools->addAction(a);
    tools->addSeparator();
    tools->addAction(picture);
    tools->addAction(packAction);
    tools->addAction(tryAction);

    // The actions on questions need a selection, while inserting a picture needs a current
    // question, which can exist without being selected.
    auto updateQuestionActions = [this, duplicate, remove, up, down, picture] {
        const bool any = !selectedRows().isEmpty();
        for (QAction *a : {duplicate, remove, up, down})
            a->setEnabled(any);
        picture->setEnabled(currentQuestion() >= 0);
    };
    connect(m_questionList->selectionModel(), &QItemSelectionModel::selectionChanged, this, updateQuestionActions);
    // A selection model that is reset along with its model does not emit selectionChanged, so the
    // reset is listened to as well.
    connect(m_questionModel, &QAbstractItemModel::modelReset, this, updateQuestionActions);
    // No signal has come yet at this point; the first call sets the starting state.
    updateQuestionActions();
    updateRecentMenu();
}

// Keeps the four views on the same question; -1 stands for no question.
void DesignerWindow::showEditorsOf(int index)
{
    m_editor->showQuestion(index);
    m_hotAreas->showQuestion(index);
    m_dragDrop->showQuestion(index);
    m_preview->showQuestion(index);
}

void DesignerWindow::updateTitle()
{
    const QString name = m_path.isEmpty() ? DesignerTexts::current().untitled() : QFileInfo(m_path).fileName();
    // Qt shows the [*] as the modified mark while the window is flagged modified and hides it
    // otherwise, so the title needs the placeholder for setWindowModified() to have an effect.
    setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(name, applicationTitle()));
    setWindowModified(m_workspace->isModified());
}

void DesignerWindow::message(const QString &text)
{
    // The text goes after ten seconds, or sooner if another message replaces it.
    statusBar()->showMessage(text, 10000);
}

void DesignerWindow::load(const Exam &exam, const QString &path, const QString &pictureFolder, const QStringList &notes)
{
    // The path is set before the workspace is reset, because the reset can report a change of the
    // modified state, and updateTitle() then reads the path.
    m_path = path;
    m_recovery.setDocumentPath(path);
    // A folder that was given wins. Without one, an untitled exam uses a shared folder in the
    // application's data directory, and a saved one the default folder for its path.
    const QString folder = !pictureFolder.isEmpty() ? pictureFolder
                           : path.isEmpty()         ? QDir(AppPaths::applicationSupportDirectory()).filePath(QStringLiteral("designer-pictures"))
                                                    : DesignFile::defaultPictureFolder(path, exam);
    m_workspace->reset(exam, folder);
    m_checks->setNotes(notes);
    // Needed even if the modified state did not change: going from one unmodified document to
    // another sends no signal, yet the name differs.
    updateTitle();
    if (m_questionModel->rowCount() > 0)
        selectQuestion(0);
    else
        showEditorsOf(-1);
    m_questionList->setFocus();
}

QCoro::Task<> DesignerWindow::chooseAndOpen()
{
    // The window can be destroyed while the dialog is open; the pointer is then null, and no
    // member may be touched after the await.
    QPointer<DesignerWindow> self(this);
    const DesignerTexts &t = DesignerTexts::current();
    const QString path = co_await FileChooser::openFile(this, QStringLiteral("openDialog"), t.action_open(), t.open_files_filter());
    if (self && !path.isEmpty())
        co_await openFile(path);
}

// The gate shared by pack() and tryInQuizmere(): on errors it says so in the status bar and
// returns false, and the caller stops before any dialog or file.
bool DesignerWindow::readyToPack()
{
    // The verdict of the state as it is now, not of the last pause in typing.
    m_checks->checkNow();
    if (!m_checks->hasErrors())
        return true;
    message(DesignerTexts::current().pack_blocked());
    return false;
}

QCoro::Task<> DesignerWindow::pack()
{
    QPointer<DesignerWindow> self(this);
    const DesignerTexts &t = DesignerTexts::current();
    if (!readyToPack())
        co_return;
    const Exam exam = m_workspace->document().exam();
    // The name offered is the document's with its last suffix replaced: a document "net.v2.json"
    // gives "net.v2.axo" in the same folder. An untitled exam offers none.
    const QString suggested = m_path.isEmpty() ? QString() : QFileInfo(m_path).dir().filePath(QFileInfo(m_path).completeBaseName() + QStringLiteral(".axo"));
    const QString path = co_await FileChooser::saveFile(this, QStringLiteral("packDialog"), t.action_pack(), t.exam_files_filter(), suggested);
    if (!self || path.isEmpty())
        co_return;
    // The result is either the bytes or the text of a problem. It is made before anything is
    // written, so a failure here leaves the target folder as it was.
    const auto axo = ExamPacker::encrypt(exam);
    if (const QString *problem = std::get_if<QString>(&axo)) {
        message(*problem);
        co_return;
    }
    const QString imagesOut = QFileInfo(path).dir().filePath(QStringLiteral("images"));
    // Pictures are copied before the exam file is written, and a problem with them skips the file,
    // so no new exam file appears without its pictures.
    QString problem = ExamPacker::copyPictures(m_workspace->document().pictureFolder(), imagesOut, exam);
    if (problem.isEmpty())
        problem = DesignFile::writeWhole(path, std::get<QByteArray>(axo));
    message(problem.isEmpty() ? t.packed_to(path, ExamPacker::pictureFolder(imagesOut, exam.UniqueCode.value_or(QString())))
                              : problem);
}

QCoro::Task<> DesignerWindow::tryInQuizmere()
{
    QPointer<DesignerWindow> self(this);
    const DesignerTexts &t = DesignerTexts::current();
    if (!readyToPack())
        co_return;
    // Said before the await, so the user sees that the trial is under way until its outcome
    // replaces the text.
    message(t.trying());
    const TryInQuizmere::Outcome outcome
        = co_await TryInQuizmere::run(m_workspace->document().exam(), m_workspace->document().pictureFolder());
    if (!self)
        co_return;
    message(outcome.imported ? t.tried() : t.try_failed(outcome.message));
}

// True means the caller may drop the present document: it was unmodified, it has now been saved,
// or the user chose Discard. Cancel, and a save that failed or was cancelled, give false.
QCoro::Task<bool> DesignerWindow::askToKeepChanges()
{
    if (!m_workspace->isModified())
        co_return true;
    QPointer<DesignerWindow> self(this);
    const DesignerTexts &t = DesignerTexts::current();
    auto *box = new QMessageBox(QMessageBox::Warning, applicationTitle(), t.unsaved_question(),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box->setObjectName(QStringLiteral("unsavedDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::Save);
    // Pressing Escape or closing the box counts as Cancel, so it can't lose changes.
    box->setEscapeButton(QMessageBox::Cancel);
    const int answer = co_await AwaitableDialog::open(box);
    if (!self)
        co_return false;
    if (answer == QMessageBox::Save)
        co_return co_await save();
    co_return answer == QMessageBox::Discard;
}

QCoro::Task<> DesignerWindow::newDocument()
{
    QPointer<DesignerWindow> self(this);
    // The await comes first in the condition, so the window is checked after the answer. Testing
    // it beforehand would say nothing about what happened while the box was open.
    if (!co_await askToKeepChanges() || !self)
        co_return;
    // The changes were saved or given up by now, so the copy kept for recovery has no more use.
    m_recovery.discard();
    load(Exam(), QString(), QString(), {});
}

// The path is taken by value because the coroutine goes on after its caller has returned. A recent
// file's action holds the path in its handler, and rebuilding that menu deletes the action while
// this still runs.
QCoro::Task<bool> DesignerWindow::openFile(QString path)
{
    QPointer<DesignerWindow> self(this);
    if (!co_await askToKeepChanges() || !self)
        co_return false;
    DesignFile::Opened opened;
    // C++ allows no co_await inside a catch block, so the reason is carried out of it and the box
    // is shown afterwards.
    QString failure;
    try {
        opened = DesignFile::open(path, &tilePainter());
    } catch (const DesignFileError &error) {
        failure = error.reason();
    }
    if (!failure.isEmpty()) {
        auto *box = new QMessageBox(QMessageBox::Critical, applicationTitle(), DesignerTexts::current().cannot_open(failure),
                                    QMessageBox::Close, this);
        box->setObjectName(QStringLiteral("openFailedDialog"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        co_await AwaitableDialog::open(box);
        co_return false;
    }
    // Reached only once the file has been read: a failed open returns above with the present
    // document and its recovery copy untouched.
    m_recovery.discard();
    const bool document = opened.kind == DesignFile::Kind::Document;
    // An exam file or a bank becomes a new document beside it; its pictures go to a folder there.
    const QString documentPath = document ? QFileInfo(path).absoluteFilePath() : QString();
    // Stays empty for a document, which makes load() work out the default folder from the path.
    QString folder;
    if (!document) {
        folder = DesignFile::defaultPictureFolder(path, opened.exam);
        // The writer wants the parent and the folder's name apart: for /x/images/ABC these are
        // /x/images and ABC.
        const QString problem = ExamPacker::writePictures(QFileInfo(folder).path(), QFileInfo(folder).fileName(), opened.pictures);
        // Pictures that could not be written don't stop the opening; the problem joins the notes
        // in the checks panel.
        if (!problem.isEmpty())
            opened.notes.append(problem);
    }
    load(opened.exam, documentPath, folder, opened.notes);
    // An exam file or a bank has no document path yet, so it enters the recent files only when it
    // is first saved.
    if (document)
        rememberRecent(documentPath);
    message(DesignerTexts::current().opened(QFileInfo(path).fileName()));
    co_return true;
}

// Returns true only when the document was written. The path, the clean mark, the recovery copy and
// the recent files change after that, so a failed save leaves the window as modified as before.
bool DesignerWindow::saveTo(const QString &path)
{
    const Exam &exam = m_workspace->document().exam();
    // A document keeps its pictures beside it, in images/UNIQUE_CODE/ as it is opened again and
    // packed from: pictures kept elsewhere (a new document's, or before a Save As) go there.
    const QString beside = DesignFile::defaultPictureFolder(path, exam);
    const QString current = m_workspace->document().pictureFolder();
    // Copying needs three things: the folders differ as absolute paths, the exam lists pictures,
    // and the target folder is named after the trimmed unique code.
    if (QFileInfo(beside).absoluteFilePath() != QFileInfo(current).absoluteFilePath() && !exam.ExamImgs.isEmpty()
        && QFileInfo(beside).fileName() == exam.UniqueCode.value_or(QString()).trimmed()) {
        // copyPictures() gets the parent folder, as in pack(). If it fails, the document goes on
        // using its present folder and the exam is still saved.
        const QString moved = ExamPacker::copyPictures(current, QFileInfo(beside).path(), exam);
        if (moved.isEmpty())
            m_workspace->document().setPictureFolder(beside);
        else
            message(moved);
    }
    const QString problem = DesignFile::save(path, exam);
    if (!problem.isEmpty()) {
        message(DesignerTexts::current().cannot_save(path, problem));
        return false;
    }
    // A Save As takes over the new path only now that the file exists, and makes it absolute so
    // that a relative path does not depend on the working directory later.
    if (path != m_path) {
        m_path = QFileInfo(path).absoluteFilePath();
        m_recovery.setDocumentPath(m_path);
    }
    m_workspace->markSaved();
    m_recovery.discard();
    rememberRecent(m_path);
    // Called here as well because a Save As of an unmodified document changes the name without
    // changing the clean state, so no signal would update the title.
    updateTitle();
    message(DesignerTexts::current().saved(QFileInfo(path).fileName()));
    return true;
}

// An untitled document has no path to write to and is sent to the Save As dialog. The result
// reaches askToKeepChanges(), where false keeps the document open.
QCoro::Task<bool> DesignerWindow::save()
{
    if (m_path.isEmpty())
        co_return co_await saveAs();
    co_return saveTo(m_path);
}

QCoro::Task<bool> DesignerWindow::saveAs()
{
    QPointer<DesignerWindow> self(this);
    const DesignerTexts &t = DesignerTexts::current();
    const QString path = co_await FileChooser::saveFile(this, QStringLiteral("saveDialog"), t.action_save_as(),
                                                        t.document_files_filter(), m_path);
    // A cancelled dialog gives an empty path and counts as not saved.
    if (!self || path.isEmpty())
        co_return false;
    co_return saveTo(path);
}

// Called by the timer every 30 seconds, when the program or the window loses the focus, and right
// after a recovery. An unmodified document is skipped, as its file already holds the same state.
void DesignerWindow::keepForRecovery()
{
    if (!m_workspace->isModified())
        return;
    const QString problem = m_recovery.keep(m_workspace->document().exam(), m_workspace->document().pictureFolder());
    if (!problem.isEmpty())
        message(problem);
}

QCoro::Task<> DesignerWindow::offerRecovery()
{
    QPointer<DesignerWindow> self(this);
    const QList<DesignRecovery::Kept> kept = DesignRecovery::leftBehind();
    if (kept.isEmpty())
        co_return;
    // The reference points into the list above, which lives in the coroutine's frame and so stays
    // valid across the await.
    const DesignRecovery::Kept &newest = kept.first();
    const DesignerTexts &t = DesignerTexts::current();
    const QString name = newest.documentPath.isEmpty() ? t.untitled() : QFileInfo(newest.documentPath).fileName();
    auto *box = new QMessageBox(QMessageBox::Question, applicationTitle(),
                                t.recovery_offer(name, QLocale().toString(newest.keptAt.toLocalTime(), QLocale::ShortFormat)),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("recoveryDialog"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::Yes);
    const int answer = co_await AwaitableDialog::open(box);
    if (!self)
        co_return;
    if (answer != QMessageBox::Yes) {
        // A copy that was turned down is deleted, so it is not offered again at the next start.
        QFile::remove(newest.file);
        co_return;
    }
    // What was recovered is not saved yet: one step takes the saved document to it, and undo
    // goes back to what the file holds.
    Exam saved;
    if (!newest.documentPath.isEmpty()) {
        // If the saved file can't be read, the recovery still goes on: the exam stays empty, and
        // undo then goes back to that.
        try {
            saved = DesignFile::open(newest.documentPath).exam;
        } catch (const DesignFileError &) {
        }
    }
    // Loading comes before the edit, since it clears the undo history and marks the document
    // unmodified; the edit on top makes it modified again.
    load(saved, newest.documentPath, newest.pictureFolder, {});
    m_workspace->perform(std::make_unique<WholeExamEdit>(saved, newest.exam), t.recovered());
    QFile::remove(newest.file);
    // The old copy is gone, so a new one is kept for this window at once instead of leaving the
    // work uncovered until the timer fires.
    keepForRecovery();
    // The edit replaced the whole exam after load() had chosen a row, so the first question is
    // chosen again.
    if (m_questionModel->rowCount() > 0)
        selectQuestion(0);
    message(t.recovered());
}

void DesignerWindow::updateRecentMenu()
{
    // Clearing deletes the menu's own actions and their handlers with them.
    m_recentMenu->clear();
    const QStringList files = recentFiles();
    for (const QString &path : files) {
        QAction *a = m_recentMenu->addAction(QFileInfo(path).fileName());
        // The menu text is the bare file name, so two files of the same name are told apart by the
        // full path here.
        a->setToolTip(path);
        connect(a, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void DesignerWindow::rememberRecent(const QString &path)
{
    QStringList files = recentFiles();
    // A path already in the list moves to the front instead of appearing twice. With 8 other files
    // stored, the new one makes 9 and the oldest drops off the end.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > recentLimit)
        files.removeLast();
    designerPreferences().setString(recentKey, files.join(QLatin1Char('\n')));
    updateRecentMenu();
}

int DesignerWindow::currentQuestion() const
{
    // The current row is the one the editors show; the selection, read by selectedRows(), can hold
    // several rows or none.
    const QModelIndex current = m_questionList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DesignerWindow::selectQuestion(int index)
{
    const QModelIndex target = m_questionModel->index(index);
    // An index outside the list is ignored, such as the -1 that deleteQuestions() passes after the
    // last question has gone.
    if (!target.isValid())
        return;
    m_questionList->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    m_questionList->scrollTo(target);
    // Called directly because the current row may keep its number while another question now
    // stands there, and then currentChanged need not fire.
    showEditorsOf(index);
}

QList<int> DesignerWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_questionList->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection lists rows in the order they were chosen; callers rely on first() being the
    // topmost and last() the lowest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DesignerWindow::addQuestion(qint64 questionType)
{
    // The new question goes below the current one, or to the end without one: with row 2 current
    // it is inserted at 3.
    const int at = currentQuestion() < 0 ? m_workspace->document().questionCount() : currentQuestion() + 1;
    const Questions question = NewQuestion::of(questionType, m_workspace->document().nextQuestionId());
    m_workspace->perform(std::make_unique<InsertQuestionsEdit>(at, QList<Questions>{question}),
                         DesignerTexts::current().add_question());
    selectQuestion(at);
    m_editor->textField()->setFocus();
}

void DesignerWindow::duplicateQuestions()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The next free ID is asked for once and counted up here, as the document does not know the
    // copies until they are inserted together. Rows 1 and 3 with next ID 10 give copies 10 and 11.
    qint64 id = m_workspace->document().nextQuestionId();
    QList<Questions> copies;
    for (const int row : rows) {
        Questions copy = m_workspace->document().question(row);
        copy.ID = id++;
        copies.append(copy);
    }
    // The copies stay together below the lowest chosen row: for rows 1 and 3 they land at 4 and 5,
    // and 4 is shown.
    const int at = rows.last() + 1;
    m_workspace->perform(std::make_unique<InsertQuestionsEdit>(at, copies), DesignerTexts::current().action_duplicate());
    selectQuestion(at);
}

void DesignerWindow::deleteQuestions()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    m_workspace->perform(std::make_unique<RemoveQuestionsEdit>(m_workspace->document(), rows),
                         DesignerTexts::current().action_delete());
    // Shows the question that took the place of the first deleted one, or the last that is left:
    // deleting rows 3 and 4 of 5 gives min(3, 2), row 2.
    selectQuestion(std::min(rows.first(), m_workspace->document().questionCount() - 1));
}

void DesignerWindow::moveQuestions(int delta)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The block goes one place up or down among the questions that stay.
    const int to = delta < 0 ? std::max(0, rows.first() - 1) : rows.first() + 1;
    // Of six questions 0 to 5 with 2 and 3 chosen, down gives target 3 among 0, 1, 4, 5, so the
    // order becomes 0, 1, 4, 2, 3, 5. Up gives target 1 and the order 0, 2, 3, 1, 4, 5.
    DesignEditPtr edit = MoveQuestionsEdit::make(m_workspace->document(), rows, to);
    if (!edit)
        return;
    const QList<int> moved = static_cast<const MoveQuestionsEdit &>(*edit).movedRows();
    m_workspace->perform(std::move(edit), DesignerTexts::current().move_questions());
    // The rows are gathered first and selected in one call, so the former selection is replaced in
    // a single change.
    QItemSelection selection;
    for (const int row : moved)
        selection.select(m_questionModel->index(row), m_questionModel->index(row));
    m_questionList->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current row without touching the selection, so the whole block stays
    // chosen and can be moved again.
    m_questionList->selectionModel()->setCurrentIndex(m_questionModel->index(moved.first()), QItemSelectionModel::NoUpdate);
    showEditorsOf(moved.first());
}

void DesignerWindow::showProblem(const DesignProblem &problem)
{
    // A negative question means that the problem belongs to the exam as a whole; there is no row
    // to go to, and just the unique code has a field to focus.
    if (problem.question < 0) {
        if (problem.kind == DesignProblem::Kind::InvalidUniqueCode)
            findChild<QWidget *>(QStringLiteral("uniqueCode"))->setFocus();
        return;
    }
    selectQuestion(problem.question);
    // The question is shown first, then the focus goes to the field where the problem can be
    // mended; kinds not named here stop at showing the question.
    if (problem.kind == DesignProblem::Kind::EmptyQuestionText || problem.kind == DesignProblem::Kind::MissingPicture)
        m_editor->textField()->setFocus();
    else if (problem.kind == DesignProblem::Kind::MissingId || problem.kind == DesignProblem::Kind::DuplicateId)
        findChild<QWidget *>(QStringLiteral("questionId"))->setFocus();
}

QCoro::Task<> DesignerWindow::choosePictureFolder()
{
    QPointer<DesignerWindow> self(this);
    const QString folder = co_await FileChooser::folder(this, QStringLiteral("pictureFolderDialog"),
                                                        DesignerTexts::current().choose_picture_folder(),
                                                        m_workspace->document().pictureFolder());
    // A cancelled dialog gives an empty name and leaves the present folder in use.
    if (self && !folder.isEmpty())
        m_workspace->document().setPictureFolder(folder);
}

QCoro::Task<> DesignerWindow::closeWhenDone()
{
    QPointer<DesignerWindow> self(this);
    // While the question is open, further attempts to close are ignored by closeEvent() but don't
    // open a second box.
    m_closing = true;
    const bool go = co_await askToKeepChanges();
    if (!self)
        co_return;
    m_closing = false;
    if (!go)
        co_return;
    m_recovery.discard();
    // After Discard the document still counts as modified, so without this flag the close() below
    // would ask again.
    m_closeConfirmed = true;
    close();
}

// An event handler can't wait for a dialog's answer, so a modified document has its close refused
// here and closeWhenDone() started; once the user agrees, that calls close() again and this time
// the event is accepted.
void DesignerWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeConfirmed || !m_workspace->isModified()) {
        m_recovery.discard();
        event->accept();
        return;
    }
    event->ignore();
    if (!m_closing)
        closeWhenDone();
}

void DesignerWindow::changeEvent(QEvent *event)
{
    // The event comes both when the window gains and when it loses activation; only the loss keeps
    // a copy. It also covers a change to another window of this program, where the application
    // stays active.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        keepForRecovery();
    QMainWindow::changeEvent(event);
}
