// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/winnormalcalculator.h"

#include "app/app.h"
#include "app/preferences.h"
#include "app/windowcandy.h"
#include "constants/dlgconstants.h"
#include "conversion/dlgconvert.h"
#include "engine/calculatorengine.h"
#include "engine/codecreation.h"
#include "help/winhelp.h"
#include "window/calculatorclipboard.h"
#include "window/contactwebsite.h"
#include "window/displaycanvas.h"
#include "window/fastprogressbar.h"
#include "window/iconbevelbutton.h"
#include "window/keyboardinput.h"
#include "window/keyboardnavigation.h"
#include "window/largeiconbevelbutton.h"
#include "window/modepictures.h"
#include "window/pagepanel.h"
#include "window/selftest.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Kind = WindowLayout::Kind;

// The same text is a row of displayBaseRows and the one popDisplayBase_Open selects by exact
// match, so the two cannot drift apart.
const QString decimalBase = QStringLiteral("10 (Denary, normal)");

// The rows of the display-base popup; an empty text is the separator row.
const QStringList displayBaseRows {
    QStringLiteral("2 (Binary)"),
    QStringLiteral("8 (Octal)"),
    decimalBase,
    QStringLiteral("16 (Hexadecimal)"),
    QString(),
    QStringLiteral("2 (Binary, Long version)"),
    QStringLiteral("8 (Octal, Long version)"),
    QStringLiteral("16 (Hexadecimal, Long version)"),
};

// The rows of the angle-mode popup; a row's index is its angle mode.
const QStringList angleModeRows {
    QStringLiteral("Radians"),
    QStringLiteral("Mils (NATO)"),
    QStringLiteral("Mils (Soviet)"),
    QStringLiteral("Mils (Sweden)"),
    QStringLiteral("Gons (Grads, Gradians)"),
    QStringLiteral("Degrees"),
    QStringLiteral("Minutes"),
    QStringLiteral("Seconds"),
    QStringLiteral("Point"),
    QStringLiteral("Full Circles"),
};

// Texts of the platform's classic dialogs put a carriage return and the
// character 3 between paragraphs; here a paragraph ends with a line break.
QString dialogText(QString text)
{
    // Removing character 3 before turning carriage returns into line breaks makes, for example,
    // "First.\r" followed by character 3 and "Second." become "First.\nSecond.", one break per
    // paragraph end.
    text.remove(QChar(3));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

// The picture accessors of the mode buttons and the help button, by the
// names the layout table gives them.
ModePicture modePicture(const QString &name)
{
    // Built once, on the first call; the lookup is a linear search over these ten rows.
    static const auto pictures = std::to_array<std::pair<const char *, ModePicture>>({
        { "trig", ModePicture::Trig },
        { "constants", ModePicture::Constants },
        { "mem", ModePicture::Mem },
        { "misc", ModePicture::Misc },
        { "convert", ModePicture::Convert },
        { "history", ModePicture::History },
        { "RPN", ModePicture::RPN },
        { "help", ModePicture::Help },
        { "ComplexNumbers", ModePicture::ComplexNumbers },
        { "matriciesandvectors", ModePicture::MatriciesAndVectors },
    });
    for (const auto &[pictureName, picture] : pictures)
        if (name == QLatin1String(pictureName))
            return picture;
    // Every caption passed here must be one of the names above, since a name not in the table ends
    // in undefined behaviour rather than a default picture.
    Q_UNREACHABLE();
}

// The font is a copy of base, so family and other attributes are kept and only pixel size and
// weight change.
QFont captionFont(const QFont &base, int pixelSize, bool bold)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

// The order of steps matters: controls first, because navigation reads placed; then the engine,
// because popMemoryList_Open and Open call into it; then the open handlers; and only at the end
// the size limits, once the menu bar and controls exist.
winNormalCalculator::winNormalCalculator(
    Preferences &preferences, Speaker &speaker, const UnitTables &unitTables, QMenuBar *menuBar)
    : preferences(preferences)
    , unitTables(unitTables)
{
    setWindowTitle(QStringLiteral("Zorvane"));
    setObjectName(QStringLiteral("winNormalCalculator"));
    if (menuBar)
        setMenuBar(menuBar);

    // The content never shrinks below the designed size, so controls are never placed in a smaller
    // box than the table was drawn for.
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setMinimumSize(WindowLayout::DesignedSize);
    content->setMaximumSize(WindowLayout::MaximumSize);
    content->setFont(captionFont(font(), 12, false));
    // The filter catches the content's resizes, which re-place every control in eventFilter.
    content->installEventFilter(this);
    setCentralWidget(content);

    buildControls();
    navigation = new KeyboardNavigation(*this, placed);
    calculator = std::make_unique<CalculatorEngine>(preferences, *this, speaker);
    // The lambda is run whenever the canvas asks for its content, so it always shows the engine's
    // current state and the angle mode chosen at that moment, not values captured here.
    cnvDisplay->setContentSource([this] {
        const CalculatorState &state = calculator->State();
        return DisplayRenderer::Content { calculator->GetPresentedString(state.CurrentNumber),
            state.flagString, calculator->GetCurrentRPNNoteString(), popTrigMode->currentText() };
    });

    // The controls' own open handlers run before the window's.
    popDisplayBase_Open();
    popTrigMode_Open();
    popMemoryList_Open();
    bevDecimal_Open();
    Open();

    declareMaximumSize();
    // The window opens at its smallest size: the designed content plus the menu bar.
    resize(minimumSizeHint());
}

void winNormalCalculator::declareMaximumSize()
{
    // The content stops growing at its maximum; the window declares the same
    // limit, plus what it adds around the content (the menu bar), so that
    // the window system neither lets it grow nor maximises it beyond.
    const QSize around = (minimumSizeHint() - content->minimumSize()).expandedTo(QSize(0, 0));
    // For example, with a minimum size hint of 400×330 and a content minimum of 400×300, around is
    // 0×30 and the window may grow 30 pixels taller than the content's maximum; expandedTo keeps
    // around from going negative.
    setMaximumSize(WindowLayout::MaximumSize + around);
}

winNormalCalculator::~winNormalCalculator()
{
    // The picker enters values into this window's engine: it goes first.
    delete localDlgConstants;
}

winNormalCalculator *winNormalCalculator::SharedInstance()
{
    // The shared window is whatever App holds as its shared calculator.
    return App::instance()->SharedCalculator();
}

void winNormalCalculator::buildControls()
{
    // A control placed on panDisplay or panMode needs that panel's row earlier in the table, since
    // findChild only finds widgets already made.
    for (const WindowLayout::Control &control : WindowLayout::Controls()) {
        QWidget *widget = createControl(control);
        widget->setObjectName(QString::fromUtf8(control.name));
        widget->setToolTip(QString::fromUtf8(control.helpTag));
        widget->setAccessibleName(QString::fromUtf8(control.spokenName));
        widget->setEnabled(!(control.flags & WindowLayout::Disabled));
        // Controls are first placed for the designed content size; later resizes re-place them
        // through layoutControls.
        place(control, widget, WindowLayout::DesignedSize);
        const bool hidden = control.flags & WindowLayout::Hidden;
        switch (control.panel) {
        case WindowLayout::Panel::Window:
            widget->setHidden(hidden);
            break;
        case WindowLayout::Panel::Display:
            content->findChild<PagePanel *>(QStringLiteral("panDisplay"))
                ->addControl(control.page, widget, hidden);
            break;
        case WindowLayout::Panel::Mode:
            content->findChild<PagePanel *>(QStringLiteral("panMode"))
                ->addControl(control.page, widget, hidden);
            break;
        }
        // The stored pointer points into the table that Controls() returns, so that table must
        // live as long as the window.
        placed.emplace_back(&control, widget);
    }
}

QWidget *winNormalCalculator::createControl(const WindowLayout::Control &control)
{
    const QString caption = QString::fromUtf8(control.caption);
    switch (control.kind) {
    case Kind::BevelButton: {
        auto *button = new QPushButton(caption, content);
        // Buttons never take keyboard focus, so typed keys keep going to the calculator after a
        // click; without autoDefault, Enter never presses a button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        if (control.flags & WindowLayout::LargeText)
            button->setFont(captionFont(content->font(), 14, false));
        // A row without an action gives a button that does nothing when clicked.
        if (control.action)
            connect(button, &QPushButton::clicked, this,
                [this, button, action = control.action] { action(*this, *button); });
        return button;
    }
    case Kind::ModeButton: {
        auto *button = new LargeIconBevelButton(content);
        // A mode button with an empty caption gets no icon.
        if (!caption.isEmpty())
            button->setIcon(ModePictures::Icon(modePicture(caption)));
        if (control.action)
            connect(button, &LargeIconBevelButton::Action, this,
                [this, button, action = control.action] { action(*this, *button); });
        return button;
    }
    case Kind::HelpButton: {
        auto *button = new IconBevelButton(ModePictures::Icon(modePicture(caption)), content);
        // Unlike the other buttons, a help button is always connected, so its row must carry an
        // action.
        connect(button, &IconBevelButton::clicked, this,
            [this, button, action = control.action] { action(*this, *button); });
        return button;
    }
    case Kind::PagePanel:
        return new PagePanel(control.range, content);
    case Kind::GroupBox:
        return new QGroupBox(content);
    case Kind::StaticText: {
        auto *label = new QLabel(caption, content);
        if (control.flags & WindowLayout::Bold)
            label->setFont(captionFont(content->font(), 12, true));
        return label;
    }
    case Kind::PopupMenu:
    case Kind::ComboBox: {
        auto *popup = new QComboBox(content);
        popup->setFocusPolicy(Qt::NoFocus);
        // A PopupMenu row gives a fixed list and a ComboBox row an editable one; only the editable
        // kind has a line edit, which is also kept from taking focus.
        popup->setEditable(control.kind == Kind::ComboBox);
        if (popup->lineEdit())
            popup->lineEdit()->setFocusPolicy(Qt::NoFocus);
        if (!caption.isEmpty())
            popup->addItems(caption.split(QChar(u'\n')));
        // control.name is a C string; comparing through string_view compares its characters, not
        // its address.
        if (control.name == std::string_view("popDisplayBase")) {
            popDisplayBase = popup;
            connect(popup, &QComboBox::currentIndexChanged, this, [this] {
                calculator->DisplayBaseChanged();
                clearKeyboardFocus();
            });
        } else if (control.name == std::string_view("popTrigMode")) {
            popTrigMode = popup;
            connect(popup, &QComboBox::currentIndexChanged, this, [this] {
                clearKeyboardFocus();
                calculator->AngleModeChanged();
            });
        } else if (control.name == std::string_view("popMemoryList")) {
            popMemoryList = popup;
            // activated fires only on a user's choice, so rebuilding the list in ShowMemoryList
            // never triggers it.
            connect(popup, &QComboBox::activated, this, &winNormalCalculator::clearKeyboardFocus);
        }
        return popup;
    }
    case Kind::EditField: {
        auto *field = new QPlainTextEdit(content);
        field->setReadOnly(true);
        // Only a click gives an edit field the focus, never Tab or opening
        // the window, so typed keys go to the calculator until the user
        // chooses to select text here.
        field->setFocusPolicy(Qt::ClickFocus);
        (control.name == std::string_view("txtHistory") ? txtHistory : txtSource) = field;
        return field;
    }
    case Kind::ListBox: {
        // Every ListBox row is stored as lsbRPNStack.
        lsbRPNStack = new QTreeWidget(content);
        lsbRPNStack->setFocusPolicy(Qt::NoFocus);
        lsbRPNStack->setColumnCount(1);
        lsbRPNStack->setRootIsDecorated(false);
        lsbRPNStack->setHeaderLabel(QStringLiteral("RPN Stack:"));
        return lsbRPNStack;
    }
    case Kind::RadioButton: {
        auto *radio = new QRadioButton(caption, content);
        radio->setFocusPolicy(Qt::NoFocus);
        (control.name == std::string_view("radRPNActive") ? radRPNActive : radRPNInactive) = radio;
        connect(radio, &QRadioButton::clicked, this,
            [this, radio, action = control.action] { action(*this, *radio); });
        return radio;
    }
    case Kind::Canvas:
        cnvDisplay = new DisplayCanvas(content);
        return cnvDisplay;
    case Kind::ProgressBar: {
        prbTests = new FastProgressBar(content);
        prbTests->setMinimum(0);
        // A progress bar row's range is its maximum; the bar starts empty at 0.
        prbTests->setMaximum(control.range);
        prbTests->setValue(0);
        return prbTests;
    }
    }
    // The switch returns for every Kind, so this line is reached only with a value outside the
    // enumeration.
    Q_UNREACHABLE();
}

void winNormalCalculator::place(const WindowLayout::Control &control, QWidget *widget, QSize contentSize)
{
    // AnchoredGeometry gives the rectangle for the row at the given content size.
    QRect geometry = WindowLayout::AnchoredGeometry(control, contentSize);
    // A static text wider than its designed box in the user's font runs on
    // to the right rather than losing its last letters.
    if (control.kind == Kind::StaticText)
        geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
    widget->setGeometry(geometry);
}

void winNormalCalculator::layoutControls()
{
    // Controls are placed for the content's actual size, which lies between the designed and the
    // maximum size.
    const QSize size = content->size();
    for (const auto &[control, widget] : placed)
        place(*control, widget, size);
}

bool winNormalCalculator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content && event->type() == QEvent::Resize)
        layoutControls();
    // The event is passed on afterwards, so the content still handles its own resize.
    return QMainWindow::eventFilter(watched, event);
}

void winNormalCalculator::clearKeyboardFocus()
{
    // After a choice in a popup, typed keys go to the calculator again, also
    // when an edit field held the focus before.
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
}

void winNormalCalculator::popDisplayBase_Open()
{
    // The blocker keeps clearing and refilling from calling the engine's DisplayBaseChanged for
    // each intermediate selection.
    const QSignalBlocker blocker(popDisplayBase);
    popDisplayBase->clear();
    for (const QString &row : displayBaseRows) {
        if (row.isEmpty())
            popDisplayBase->insertSeparator(popDisplayBase->count());
        else
            popDisplayBase->addItem(row);
    }
    popDisplayBase->setCurrentText(decimalBase);
}

void winNormalCalculator::popTrigMode_Open()
{
    const QSignalBlocker blocker(popTrigMode);
    popTrigMode->clear();
    popTrigMode->addItems(angleModeRows);
    // Index 0 is Radians, because a row's index is its angle mode.
    popTrigMode->setCurrentIndex(0);
    clearKeyboardFocus();
}

void winNormalCalculator::popMemoryList_Open()
{
    // The engine builds the rows, and the first one, register 0, is selected.
    calculator->CreateMemoryValueList();
    popMemoryList->setCurrentIndex(0);
}

void winNormalCalculator::bevDecimal_Open()
{
    // bevDecimal's caption is whatever LocalDecimalSeparator() returns.
    content->findChild<QAbstractButton *>(QStringLiteral("bevDecimal"))->setText(LocalDecimalSeparator());
}

void winNormalCalculator::Open()
{
    // The engine made its script engine's calculation context when it was
    // built. The entry mode is the shared preference: the window shows it
    // without switching it, so nothing is spoken.
    radRPNActive->setChecked(preferences.usingRPNMode);
    // Exactly one of the two radio buttons is checked, matching the preference.
    radRPNInactive->setChecked(!preferences.usingRPNMode);
    calculator->SetModeAlterControls();
    calculator->RebuildRPNStackListbox();
    SetWindowAlphaToPreferences();
}

int winNormalCalculator::selectedMemoryRegister() const
{
    // The row index is the register number.
    return popMemoryList->currentIndex();
}

void winNormalCalculator::ShowModePage(int page)
{
    navigation->ShowPage(*content->findChild<PagePanel *>(QStringLiteral("panMode")), page);
}

void winNormalCalculator::ShowConstantsPicker()
{
    // The picker is made on the first press and parented to this window; being a QPointer, the
    // field becomes null if the picker is deleted, and the next press makes a new one.
    if (!localDlgConstants)
        localDlgConstants = new dlgConstants(calculator.get(), this);
    // The picker is re-targeted at this window's engine whenever its source differs.
    if (localDlgConstants->sourceWindow() != calculator.get())
        localDlgConstants->setSourceWindow(calculator.get());
    // Each later press toggles the picker: visible means hide, hidden means show.
    if (localDlgConstants->isVisibleNow())
        localDlgConstants->Hide();
    else
        localDlgConstants->Show();
}

void winNormalCalculator::ShowConversionDialog()
{
    dlgConvert::ShowFor(*calculator, *this, unitTables);
}

void winNormalCalculator::ShowHelp()
{
    winHelp::ShowSharedInstance();
}

void winNormalCalculator::ClearHistory()
{
    txtHistory->clear();
}

void winNormalCalculator::SetWindowAlphaToPreferences()
{
    // When the preference is off, the window is fully opaque (alpha 1.0), whatever value
    // windowAlpha holds.
    WindowCandy::SetWindowAlpha(this, preferences.windowAlphaUsed ? preferences.windowAlpha : 1.0f);
}

bool winNormalCalculator::EditCopy_Action()
{
    // The clipboard changes only when CopyText yields a text; when it yields none, the old
    // clipboard content stays.
    if (const std::optional<QString> text
        = CalculatorClipboard::CopyText(*calculator, preferences.usingRPNMode, DisplayBaseText()))
        QGuiApplication::clipboard()->setText(*text);
    return false;
}

bool winNormalCalculator::EditCut_Action()
{
    // The calculator is cleared even when the copy put nothing on the clipboard.
    EditCopy_Action();
    calculator->Clear();
    return false;
}

bool winNormalCalculator::EditPaste_Action()
{
    // Only clipboard data that holds text is pasted; anything else is ignored.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText())
        calculator->EnterConstant(CalculatorClipboard::PastedValue(data->text()));
    return false;
}

bool winNormalCalculator::EditClear_Action()
{
    calculator->Clear();
    return false;
}

bool winNormalCalculator::FileCloseCalculator_Action()
{
    close();
    return false;
}

QString winNormalCalculator::DisplayBaseText() const
{
    return popDisplayBase->currentText();
}

int winNormalCalculator::AngleModeIndex() const
{
    return popTrigMode->currentIndex();
}

QString winNormalCalculator::AngleModeText() const
{
    return popTrigMode->currentText();
}

void winNormalCalculator::AppendToHistory(const QString &entry)
{
    // The cursor is a new one at the document's end, so appending neither moves nor uses the
    // user's selection in the field.
    QTextCursor end(txtHistory->document());
    end.movePosition(QTextCursor::End);
    // Carriage returns become line breaks: "1+1\r=2" shows as two lines.
    end.insertText(QString(entry).replace(QChar(u'\r'), QChar(u'\n')));
    // The field scrolls to its bottom so the newest entry is visible.
    txtHistory->verticalScrollBar()->setValue(txtHistory->verticalScrollBar()->maximum());
}

void winNormalCalculator::FlickerFreeRefresh()
{
    cnvDisplay->FlickerFreeRefresh();
}

void winNormalCalculator::ShowRPNStack(const QStringList &rows, bool stackIsEmpty)
{
    lsbRPNStack->clear();
    // The header label is set again each time the rows are rebuilt.
    lsbRPNStack->setHeaderLabel(QStringLiteral("RPN Stack:"));
    for (const QString &row : rows) {
        auto *item = new QTreeWidgetItem(lsbRPNStack, { row });
        // When stackIsEmpty is set, every row shown is italic.
        if (stackIsEmpty) {
            QFont italic = lsbRPNStack->font();
            italic.setItalic(true);
            item->setFont(0, italic);
        }
    }
}

void winNormalCalculator::ShowMemoryList(const QStringList &rows)
{
    const QSignalBlocker blocker(popMemoryList);
    // The selected register is kept across the rebuild; the blocker keeps the refill from emitting
    // index changes.
    const int selected = popMemoryList->currentIndex();
    popMemoryList->clear();
    popMemoryList->addItems(rows);
    popMemoryList->setCurrentIndex(selected);
}

void winNormalCalculator::SetModeControlsEnabled(bool usingRPNMode)
{
    // In RPN mode, Calculate and the brackets are off and Enter is on; in algebraic mode, the
    // reverse.
    for (const char *name : { "bevCalculate", "bevOpenBracket", "bevCloseBracket" })
        content->findChild<QWidget *>(QString::fromUtf8(name))->setEnabled(!usingRPNMode);
    content->findChild<QWidget *>(QStringLiteral("bevEnter"))->setEnabled(usingRPNMode);
}

bool winNormalCalculator::ShowErrorDialog(ErrorIcon icon, const QString &message, const QString &explanation)
{
    // A Caution icon shows a warning icon; every other icon shows the critical one.
    QMessageBox dialog(icon == ErrorIcon::Caution ? QMessageBox::Warning : QMessageBox::Critical,
        QStringLiteral("Zorvane"), dialogText(message), QMessageBox::Ok, this);
    dialog.setInformativeText(dialogText(explanation));
    QPushButton *sendEmail = dialog.addButton(QStringLiteral("Send Email..."), QMessageBox::ActionRole);
    dialog.setDefaultButton(QMessageBox::Ok);
    dialog.exec();
    // Returns true only when Send Email was pressed; Ok or closing the dialog gives false.
    return dialog.clickedButton() == sendEmail;
}

void winNormalCalculator::EmailBugReport(const QString &details)
{
    ContactWebsite::EmailBugReport(details);
}

void winNormalCalculator::ShowMessage(const QString &message)
{
    // The box is modal and returns once the user dismisses it.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zorvane"), message, QMessageBox::Ok, this);
    box.exec();
}

void winNormalCalculator::TEST_ALL(CalculatorEngine::RandomSource random)
{
    // The test lets events through, the click on its own key included.
    if (selfTestRunning)
        return;
    // The default draws uniform doubles in [0, 1) from the global generator.
    if (!random)
        random = [] { return QRandomGenerator::global()->generateDouble(); };
    // The QPointer becomes null if the window is deleted while the test's event processing runs.
    const QPointer<winNormalCalculator> alive(this);
    selfTestRunning = true;
    {
        // The inner scope destroys the SelfTest before the running flag is cleared.
        SelfTest test(*calculator, *this, preferences, *prbTests, std::move(random), this);
        test.TEST_ALL();
    }
    // A window closed during the test is being deleted; it was kept only
    // while the test ran.
    if (alive)
        selfTestRunning = false;
}

bool winNormalCalculator::KeyDown(const QString &key)
{
    // After the engine handles the key, txtSource is replaced with the engine's current code
    // string.
    calculator->HandleKeyDown(key);
    txtSource->setPlainText(calculator->State().currentCodeString);
    return false;
}

bool winNormalCalculator::event(QEvent *event)
{
    // The menu bar's height follows its font and the screen.
    if (event->type() == QEvent::LayoutRequest) {
        // The base class handles the layout first, so the menu bar has its new size before the
        // maximum is worked out again.
        const bool handled = QMainWindow::event(event);
        declareMaximumSize();
        return handled;
    }
    // While no control has the focus, Tab is a calculator key, not a move of
    // the focus (a focused control moves the focus on by Tab itself).
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Backtab is Shift+Tab; both go to keyPressEvent, and returning true keeps QMainWindow
        // from moving the focus.
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPressEvent(keyEvent);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void winNormalCalculator::closeEvent(QCloseEvent *event)
{
    // The picker enters into this window's calculator: it closes with the
    // window, which may live on for a while after its close (during its
    // self-test) and is otherwise deleted, picker and all, a moment later.
    if (localDlgConstants)
        localDlgConstants->close();
    // Closing the picker comes before the window's own close handling.
    QMainWindow::closeEvent(event);
}

void winNormalCalculator::keyPressEvent(QKeyEvent *event)
{
    // A focused edit field keeps its keys, also those it does not use.
    const QWidget *focus = focusWidget();
    // Only the two edit fields keep their keys; other focused widgets still let calculator keys
    // through.
    const bool editFieldHasFocus = focus && (focus == txtHistory || focus == txtSource);
    // When KeyText gives no text for the event, the key goes to the base class's handling.
    const std::optional<QString> key = editFieldHasFocus ? std::nullopt : KeyboardInput::KeyText(*event);
    if (!key) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    KeyDown(*key);
    event->accept();
}

bool winNormalCalculator::isBackground(const QPoint &windowPosition) const
{
    // childAt gives the deepest child under the point; a press counts as background when no
    // control lies there, only the content, a page panel or a group box.
    const QWidget *child = childAt(windowPosition);
    return child == nullptr || child == content || qobject_cast<const PagePanel *>(child)
        || qobject_cast<const QGroupBox *>(child);
}

void winNormalCalculator::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    // Only left presses on the background start a move; everything else keeps its normal handling.
    if (event->button() != Qt::LeftButton || !isBackground(position)) {
        QMainWindow::mousePressEvent(event);
        return;
    }
    // The press point is kept in window coordinates for the manual drag.
    originX = position.x();
    originY = position.y();
    // Where the window system moves windows itself, it follows the pointer;
    // elsewhere the window moves by hand with each drag.
    draggingByHand = !(windowHandle() && windowHandle()->startSystemMove());
    // Accepting the event keeps it from passing to the parent.
    event->accept();
}

void winNormalCalculator::mouseMoveEvent(QMouseEvent *event)
{
    if (!draggingByHand || !(event->buttons() & Qt::LeftButton)) {
        QMainWindow::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    // The origin stays fixed: pressed at (10,10) with the pointer now at (15,8), the window moves
    // by (+5,−2), which brings the pointer back to (10,10) in window coordinates.
    if (position.x() != originX || position.y() != originY)
        move(x() + position.x() - originX, y() + position.y() - originY);
    event->accept();
}

void winNormalCalculator::mouseReleaseEvent(QMouseEvent *event)
{
    // Any release ends a manual drag; after a system move the flag was already false.
    draggingByHand = false;
    QMainWindow::mouseReleaseEvent(event);
}
