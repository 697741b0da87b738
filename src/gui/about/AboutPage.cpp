// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/about/AboutPage.h"
#include "gui/navigation/ScreenFrame.h"

#include "core/app/ProgramInfo.h"
#include "core/app/ThirdPartyComponents.h"
#include "core/app/UserGuide.h"
#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/AppBar.h"
#include "gui/widgets/MaterialIcons.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the About page as one scrolling column of labels, with the licence text folded away
// behind a button. The constructor makes the frame and scroll area, and makeBody fills it through
// addHeading and addParagraph. The button's checked state drives showLicenceText, which loads the
// text when it is first wanted. The fixed height here keeps the long licence scrolling inside its
// own box instead of stretching the page.
constexpr int licenceTextHeight = 360;

} // namespace

AboutPage::AboutPage(Screens &screens, QWidget *parent)
    : BasePage(screens, parent)
{
    setObjectName(QStringLiteral("AboutPage"));
    const S &s = S::current();
    const ScreenFrame frame(this, s.about(), ScreenFrame::Leading::back);
    QVBoxLayout *column = frame.column();

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while the focus is on the page or anything inside it, and is left alone when
    // the focus is elsewhere.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &BasePage::popPage);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("aboutScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // makeBody uses m_scroll as the parent of the body, so the scroll area must exist by now.
    m_scroll->setWidget(makeBody());
    column->addWidget(m_scroll, 1);
}

// Adds the rows from top to bottom, so the order of the calls is the order on the page. It also
// sets m_licenceToggle and m_licenceText, which showLicenceText needs.
QWidget *AboutPage::makeBody()
{
    const S &s = S::current();
    auto *body = new QWidget(m_scroll);
    body->setObjectName(QStringLiteral("aboutBody"));
    // The selectors match the object names and the aboutHeading property set further down;
    // renaming one side alone loses the style without an error.
    Theme::style(body, QStringLiteral(
        "QWidget#aboutBody { background: @surface; }"
        "QLabel { color: @ink(222); font-size: $small; }"
        "QLabel[aboutHeading=\"true\"] { color: @accent; font-size: $heading; font-weight: bold; }"
        "QLabel#aboutName { color: @accent; font-size: $display; font-weight: bold; }"
        "QPlainTextEdit:focus { border: 2px solid @accent; }"));

    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(24, 24, 24, 24);
    rows->setSpacing(8);

    auto *name = new QLabel(s.appTitle(), body);
    name->setObjectName(QStringLiteral("aboutName"));
    rows->addWidget(name);
    addParagraph(rows, s.Version() + QLatin1Char(' ') + ProgramInfo::version(), QStringLiteral("aboutVersion"));
    addParagraph(rows, s.about_summary(), QStringLiteral("aboutSummary"));

    addHeading(rows, s.about_license(), QStringLiteral("aboutLicenseHeading"));
    addParagraph(rows, s.about_license_notice() + QStringLiteral(" (") + ProgramInfo::licenceId() + QLatin1Char(')'),
                 QStringLiteral("aboutLicenseNotice"));
    m_licenceToggle = new QPushButton(s.about_show_license(), body);
    m_licenceToggle->setObjectName(QStringLiteral("aboutLicenseToggle"));
    // Being checkable gives the button the toggled signal that shows and hides the text.
    m_licenceToggle->setCheckable(true);
    // Enter presses it as Space does (outside dialogs only auto-default buttons take Enter).
    m_licenceToggle->setAutoDefault(true);
    m_licenceToggle->setCursor(Qt::PointingHandCursor);
    Theme::style(m_licenceToggle, Component::outlinedButton, QStringLiteral("font-size: $small; min-height: 36px;"));
    rows->addWidget(m_licenceToggle, 0, Qt::AlignLeft);
    m_licenceText = new QPlainTextEdit(body);
    m_licenceText->setObjectName(QStringLiteral("aboutLicenseText"));
    m_licenceText->setReadOnly(true);
    // Tab leaves the text for the next control; the arrows and Page keys scroll it.
    m_licenceText->setTabChangesFocus(true);
    // Must follow setReadOnly, which sets these flags itself and would drop selection by keyboard.
    m_licenceText->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_licenceText->setAccessibleName(s.about_license_text());
    // The text is laid out with spaces for a fixed-width font.
    m_licenceText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_licenceText->setFixedHeight(licenceTextHeight);
    // Starts hidden to match the unchecked button; toggled is not emitted for the initial state.
    m_licenceText->hide();
    rows->addWidget(m_licenceText);
    // Mouse, keyboard and the accessible Press all toggle the button; the text follows its state.
    connect(m_licenceToggle, &QPushButton::toggled, this, &AboutPage::showLicenceText);

    addHeading(rows, s.about_third_party(), QStringLiteral("aboutThirdPartyHeading"));
    addThirdPartyComponents(rows);

    addHeading(rows, s.about_user_guide(), QStringLiteral("aboutUserGuideHeading"));
    // An empty path means no guide was found, and a message takes its place.
    const QString guide = UserGuide::path();
    QLabel *guideLabel = addParagraph(rows, guide.isEmpty() ? s.about_user_guide_missing() : guide,
                                      QStringLiteral("aboutUserGuidePath"));
    // Lets the user copy the path.
    guideLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Takes up the spare height, so the rows stay together at the top on a tall window.
    rows->addStretch();
    return body;
}

// A heading is a paragraph with extra space above and a property that the style sheet matches. The
// property is set before the label is first shown; changing it later would need the style to be
// applied again.
void AboutPage::addHeading(QVBoxLayout *rows, const QString &text, const QString &objectName)
{
    rows->addSpacing(16);
    QLabel *heading = addParagraph(rows, text, objectName);
    heading->setProperty("aboutHeading", true);
    heading->setAccessibleName(text);
}

// The label's parent comes from the layout, so rows must already be installed on its widget.
QLabel *AboutPage::addParagraph(QVBoxLayout *rows, const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text, rows->parentWidget());
    label->setObjectName(objectName);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    // Long lines wrap to the page width instead of forcing the body to scroll sideways.
    label->setWordWrap(true);
    rows->addWidget(label);
    return label;
}

void AboutPage::addThirdPartyComponents(QVBoxLayout *rows)
{
    // One paragraph each: the name and licence, the copyright line below.
    int index = 0;
    // The names are numbered from 0 in list order, so aboutComponent0 is the first component;
    // reordering the list shifts them.
    for (const ThirdPartyComponent &component : ThirdPartyComponents::all()) {
        addParagraph(rows, component.name + QStringLiteral(" \u2014 ") + component.licence + QLatin1Char('\n') + component.copyright,
                     QStringLiteral("aboutComponent%1").arg(index++));
    }
}

void AboutPage::showLicenceText(bool shown)
{
    const S &s = S::current();
    // Filled on the first showing only; later toggles find the document filled and just show or
    // hide it.
    if (shown && m_licenceText->document()->isEmpty())
        m_licenceText->setPlainText(ProgramInfo::licenceText());
    m_licenceText->setVisible(shown);
    m_licenceToggle->setText(shown ? s.about_hide_license() : s.about_show_license());
    if (shown) {
        // Opens at the top each time, even if the reader had scrolled down before hiding it.
        m_licenceText->moveCursor(QTextCursor::Start);
        // The text appears below the button and may lie outside the view, so the page scrolls to
        // it once it is visible.
        m_scroll->ensureWidgetVisible(m_licenceText);
    }
}
