#include "pages/SettingsPage.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "common/PrintLayout.h"
#include "common/widgets/PrintUnit.h"
#include "common/widgets/SectionTabBar.h"
#include "controller/ControllerAccess.h"
#include "link/CommUnit.h"
#include "link/LinkErrors.h"
#include "link/TransferLog.h"
#include "pages/PageClock.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/EditBindings.h"

SettingsPage::SettingsPage(View view, QWidget *parent)
    : ChildForm(view, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TabControl1 = new SectionTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setAccessibleName(QStringLiteral("Abteilungen"));
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(true);
    layout->addWidget(TabControl1);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    QFont headingFont(QStringLiteral("Arial"), 16, QFont::Bold);
    Panel1->setFont(headingFont);
    Panel1->hide();
    layout->addWidget(Panel1);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setAccessibleName(QStringLiteral("Einstellungen"));
    ScrollBox1->setWidgetResizable(true);
    auto *fields = new QWidget;
    fields->setObjectName(QStringLiteral("FieldArea"));
    m_fieldLayout = new QVBoxLayout(fields);
    m_fieldLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ScrollBox1->setWidget(fields);
    layout->addWidget(ScrollBox1, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &SettingsPage::Timer1Timer);

    connect(TabControl1, &QTabBar::currentChanged, this, &SettingsPage::tabChanged);
}

void SettingsPage::InitPage()
{
    // 1. Log the creation.
    TransferLog(QStringLiteral("Formular \"%1\" erzeugen").arg(FormName()), true);

    // 2. Font and section marking.
    ApplyBoldFont();
    static_cast<SectionTabBar *>(TabControl1)->setHighlighted(SectionMarking == 1);
    Panel1->setVisible(SectionMarking == 2);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::WindowText, SectionMarkColor);
    Panel1->setPalette(pal);

    // The menus that merge into the main menu bar.
    QMenu *klima = addMergedMenu(QStringLiteral("&Klimacomputer"), QStringLiteral("Klimacomputer1"));
    auto add = [this](QMenu *menu, QAction *&slot, const QString &text, const char *name,
                      const QKeySequence &key, auto handler) {
        slot = menu->addAction(text);
        slot->setObjectName(QLatin1String(name));
        slot->setShortcut(key);
        connect(slot, &QAction::triggered, this, handler);
    };
    add(klima, Laden1, QStringLiteral("&Laden"), "Laden1", Qt::Key_F2, [this] { Laden1Click(); });
    add(klima, Uebertragen1, QStringLiteral("&Übertragen"), "Uebertragen1", Qt::Key_F3,
        [this] { Uebertragen1Click(); });
    add(klima, AllesUebertragen1, QStringLiteral("&Alles übertragen"), "AllesUebertragen1", Qt::Key_F4,
        [this] { AllesUebertragen1Click(); });
    QMenu *edit = addMergedMenu(QStringLiteral("&Bearbeiten"), QStringLiteral("Bearbeiten1"));
    add(edit, Vorherige1, PreviousCaption(), "Vorherige1", Qt::Key_F7, [this] { Vorherige1Click(); });
    add(edit, Naechste1, NextCaption(), "Naechste1", Qt::Key_F8, [this] { Naechste1Click(); });
    QMenu *print = addMergedMenu(QStringLiteral("&Drucken"), QStringLiteral("Drucken1"));
    add(print, DruckenDrucken1, QStringLiteral("&Drucken"), "DruckenDrucken1", QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { DruckenDrucken1Click(false); });
    add(print, Druckvorschau1, QStringLiteral("Druck&vorschau"), "Druckvorschau1", QKeySequence(),
        [this] { DruckenDrucken1Click(true); });
    add(print, Screendump1, QStringLiteral("&Screendump"), "Screendump1", QKeySequence(),
        [this] { Screendump1Click(); });

    // 3. One tab per unit, every unit empty, the first one selected.
    m_selectingQuietly = true;
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    const int units = UnitTotal();
    for (int u = 0; u < units; ++u)
        TabControl1->addTab(UnitName(u));
    m_loaded = QList<bool>(units, false);
    m_changed = QList<bool>(units, false);
    m_loadTime = QList<QDateTime>(units);
    m_lastRefresh = QList<QDateTime>(units);
    m_shownUnit = 0;
    TabControl1->setCurrentIndex(0);
    m_selectingQuietly = false;

    if (HasStatus())
        Timer1->start();
}

QString SettingsPage::LoadText(int unit) const
{
    return QStringLiteral("Daten %1 laden").arg(UnitName(unit));
}

QString SettingsPage::TransferText(int unit) const
{
    return QStringLiteral("Daten %1 übertragen").arg(UnitName(unit));
}

void SettingsPage::showEvent(QShowEvent *event)
{
    ChildForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ShowCaption();
    BindFields(EditClear);
    ShowPageState();
    if (AutoLoad)
        QMetaObject::invokeMethod(this, &SettingsPage::Laden1Click, Qt::QueuedConnection);
}

void SettingsPage::ShowCaption()
{
    const QString name = UnitName(m_shownUnit);
    setWindowTitle(PageTitle() + u' ' + name);
    Panel1->setText(name);
}

void SettingsPage::BindFields(int mode)
{
    const int u = m_shownUnit;
    InputError = false;
    EditMode = (isLoaded(u) || isChanged(u)) ? mode : EditClear;
    BindUnit(u);
    EditMode = EditIdle;
    if (InputError)
        reportInputError();
}

void SettingsPage::reportInputError()
{
    Frame()->BringToFront(this);
    if (QWidget *focused = focusWidget())
        ScrollBox1->ensureWidgetVisible(focused);
    TransferLog(InputErrorText, false);
    if (ShowMessage(MessageKind::Error, InputErrorText, MessageButtons::OkIgnore) == MessageAnswer::Ignore)
        InputError = false;
}

void SettingsPage::ShowPageState()
{
    if (!isActiveChild())
        return;
    const int u = m_shownUnit;
    Frame()->SetStatusText(2, isChanged(u)  ? QStringLiteral("Geändert")
                              : isLoaded(u) ? QStringLiteral("Geladen")
                                            : QString());
    Frame()->SetStatusText(3, isLoaded(u) ? TimeToText(m_loadTime.value(u)) : QString());
    Frame()->SetStatusText(4, QString());
}

void SettingsPage::Laden1Click()
{
    const int u = m_shownUnit;
    if (u < 0 || u >= unitCount())
        return;
    TransferLog(LoadText(u), true);
    BeginTransfer(ControllerAddress, LoadSteps(u), LoadText(u) + QStringLiteral("..."));
    if (!LinkFailed()) {
        ReadUnit(u);
        m_loadTime[u] = ReadControllerClock();
    }
    EndTransfer();

    const bool ok = !LinkFailed();
    LoadFinished(u, ok);
    if (!ok) {
        m_loaded[u] = false;
        m_changed[u] = false;
        Frame()->BringToFront(this);
        ReportLinkError();
    } else {
        m_loaded[u] = true;
        m_changed[u] = false;
    }
    ShowCaption();
    BindFields(MarkChanged ? EditShowAgain : EditShow);
    if (m_loaded[u])
        ShowStatus(u);
    ShowPageState();
    m_lastRefresh[u] = PageNow();
}

SettingsPage::TransferResult SettingsPage::Uebertragen1Click()
{
    const int u = m_shownUnit;
    if (u < 0 || u >= unitCount())
        return TransferResult::Aborted;

    // Never write values that were not read from this controller first: the
    // page copies of a unit that was not loaded hold zeros or stale values.
    if (!isLoaded(u)) {
        Frame()->BringToFront(this);
        ShowMessage(MessageKind::Warning,
                    QStringLiteral("Die Einstellungen %1 wurden noch nicht vom Klimacomputer geladen "
                                   "und werden nicht übertragen.\nBitte zuerst laden.")
                            .arg(UnitName(u)));
        return TransferResult::NotLoaded;
    }

    TransferLog(TransferText(u), true);
    BindFields(EditReadBack);
    if (InputError)
        return TransferResult::Aborted;

    if (MarkErrors) {
        InputError = false;
        if (!CheckPlausibility(u))
            return TransferResult::Aborted;
        if (InputError) {
            Frame()->BringToFront(this);
            if (QWidget *focused = focusWidget())
                ScrollBox1->ensureWidgetVisible(focused);
            TransferLog(InputErrorText, false);
            if (ShowMessage(MessageKind::Warning, QStringLiteral("Eingaben nicht plausibel"),
                            MessageButtons::OkIgnore)
                == MessageAnswer::Ignore)
                InputError = false;
        }
        if (InputError)
            return TransferResult::Aborted;
    }

    BeginTransfer(ControllerAddress, TransferSteps(u), TransferText(u) + QStringLiteral("..."));
    if (!LinkFailed()) {
        WriteUnit(u);
        m_loadTime[u] = ReadControllerClock();
    }
    EndTransfer();

    TransferResult result = TransferResult::Done;
    if (LinkFailed()) {
        Frame()->BringToFront(this);
        if (!ConfirmLinkError())
            result = TransferResult::Aborted;
    } else {
        m_changed[u] = false;
    }
    ShowPageState();
    return result;
}

void SettingsPage::AllesUebertragen1Click()
{
    Frame()->TransferAll();
}

void SettingsPage::showSelectedUnit(int unit)
{
    m_selectingQuietly = true;
    TabControl1->setCurrentIndex(unit);
    m_selectingQuietly = false;
    m_shownUnit = unit;
    ShowCaption();
}

void SettingsPage::selectUnit(int unit)
{
    TabControl1->setCurrentIndex(unit);
}

void SettingsPage::tabChanged(int index)
{
    if (m_selectingQuietly || index == m_shownUnit || index < 0)
        return;
    // The tab is about to change: the shown unit's fields must read back.
    BindFields(EditReadBack);
    if (InputError) {
        m_selectingQuietly = true;
        TabControl1->setCurrentIndex(m_shownUnit);
        m_selectingQuietly = false;
        return;
    }
    m_shownUnit = index;
    afterTabChanged();
}

void SettingsPage::afterTabChanged()
{
    ShowCaption();
    BindFields(EditShow);
    if (isLoaded(m_shownUnit))
        ShowStatus(m_shownUnit);
    if (AutoLoad && !isLoaded(m_shownUnit))
        Laden1Click();
    ShowPageState();
}

void SettingsPage::Vorherige1Click()
{
    if (m_shownUnit <= 0)
        return;
    BindFields(EditReadBack);
    if (InputError)
        return;
    showSelectedUnit(m_shownUnit - 1);
    afterTabChanged();
}

void SettingsPage::Naechste1Click()
{
    if (m_shownUnit >= unitCount() - 1)
        return;
    BindFields(EditReadBack);
    if (InputError)
        return;
    showSelectedUnit(m_shownUnit + 1);
    afterTabChanged();
}

void SettingsPage::watchField(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        connect(edit, &QLineEdit::textChanged, this, [this, edit] {
            if (EditMode != EditIdle)
                return;
            if (MarkDependent) {
                for (QWidget *partner : DependentFields(edit)) {
                    if (partner->isEnabled())
                        SetFieldColor(partner, DependentColor);
                }
            }
            EditChange();
        });
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            if (EditMode != EditIdle)
                return;
            if (MarkDependent) {
                for (QWidget *partner : DependentFields(combo)) {
                    if (partner->isEnabled())
                        SetFieldColor(partner, DependentColor);
                }
            }
            EditChange();
        });
    else if (auto *button = qobject_cast<QAbstractButton *>(field))
        connect(button, &QAbstractButton::toggled, this, &SettingsPage::EditChange);
}

void SettingsPage::EditChange()
{
    if (EditMode != EditIdle)
        return;
    m_changed[m_shownUnit] = true;
    ShowPageState();
}

bool SettingsPage::CloseQuery()
{
    // 2. The shown unit's fields read back first (a unit never loaded cannot
    // be transferred, so its half-filled fields are not checked).
    if (isLoaded(m_shownUnit)) {
        BindFields(EditReadBack);
        if (InputError)
            return false;
    }

    // 3. Every changed unit, in tab order: transfer, or ask.
    const int shownBefore = m_shownUnit;
    for (int u = 0; u < unitCount(); ++u) {
        if (!isChanged(u))
            continue;
        showSelectedUnit(u);
        BindFields(EditShow);
        bool transfer = AutoTransfer;
        if (!transfer) {
            const MessageAnswer answer = ShowMessage(
                    MessageKind::Question,
                    QStringLiteral("Einstellungen %1 geändert.\nzum Klimacomputer übertragen ?").arg(UnitName(u)),
                    MessageButtons::YesNoCancel);
            if (answer == MessageAnswer::Cancel)
                return false;
            transfer = answer == MessageAnswer::Yes;
        }
        // A unit that cannot be transferred because it was never loaded
        // counts as "No": the other units still get their turn.
        if (transfer && Uebertragen1Click() == TransferResult::Aborted)
            return false;
    }

    // 4. Back to the unit shown before.
    showSelectedUnit(shownBefore);
    BindFields(EditShow);
    ShowPageState();
    return true;
}

void SettingsPage::ControllerChanged()
{
    for (int u = 0; u < unitCount(); ++u) {
        m_loaded[u] = false;
        m_changed[u] = false;
        m_loadTime[u] = QDateTime();
    }
    BindFields(EditShow);
    ShowPageState();
}

void SettingsPage::Timer1Timer()
{
    const int u = m_shownUnit;
    if (TransferActive() || !isActiveChild() || !AutoRefresh || RefreshMinutes <= 0 || !HasStatus())
        return;
    const QDateTime now = PageNow();
    const QDateTime last = m_lastRefresh.value(u);
    if (last.isValid() && now <= last.addSecs(qint64(RefreshMinutes) * 60))
        return;

    Frame()->SetStatusText(5, QStringLiteral("Anzeige aktualisieren"));
    Frame()->RepaintStatusBar();
    BeginTransfer(ControllerAddress, 0, QString());
    ReadStatus(u);
    m_loadTime[u] = ReadControllerClock();
    EndTransfer();
    if (!LinkFailed()) {
        ShowStatus(u);
        ShowPageState();
    }
    Frame()->SetStatusText(5, QString());
    m_lastRefresh[u] = PageNow();
}

void SettingsPage::DruckenDrucken1Click(bool preview)
{
    const int u = m_shownUnit;
    if (!isLoaded(u) && !isChanged(u))
        return;
    PrintJob job;
    job.ColumnStops[0] = 20;
    job.ColumnStops[1] = 65;
    FillPrintJob(job, u);
    if (preview)
        ShowPrintPreview(job, this);
    else
        PrintDirect(job, this);
}

void SettingsPage::Screendump1Click()
{
    Screendump(this);
}

PageCommands SettingsPage::Commands()
{
    PageCommands c;
    c.load = [this] { Laden1Click(); };
    c.transfer = [this] { Uebertragen1Click(); };
    c.transferAll = true;
    c.curve = CurveCommand();
    c.print = [this] { DruckenDrucken1Click(false); };
    c.previous = [this] { Vorherige1Click(); };
    c.next = [this] { Naechste1Click(); };
    return c;
}
