// Going from unit to unit on a settings page: the tab rows (sections above,
// a section's units below), the previous and next commands, and the copy of
// the shown unit's settings to its whole section.
#include "pages/SettingsPage.h"

#include "common/EditUnit.h"
#include "common/MessageService.h"
#include "common/Options.h"
#include "pages/FieldBinding.h"

#include <QTabBar>

void SettingsPage::fillUnitRow(int section)
{
    // Called with m_selectingQuietly set: filling the row selects its first tab.
    if (!TabControl2 || section == m_unitRowSection)
        return;
    while (TabControl2->count() > 0)
        TabControl2->removeTab(0);
    if (m_tabs.grouped(section)) {
        for (int u : m_tabs.unitsOf(section))
            TabControl2->addTab(m_tabs.unitText(u));
    }
    m_unitRowSection = section;
}

void SettingsPage::showSelectedUnit(int unit)
{
    m_selectingQuietly = true;
    const int section = m_tabs.sectionOf(unit);
    TabControl1->setCurrentIndex(section);
    if (TabControl2) {
        fillUnitRow(section);
        TabControl2->setCurrentIndex(m_tabs.indexInSection(unit));
    }
    m_selectingQuietly = false;
    setShownUnit(unit);
    ShowCaption();
}

void SettingsPage::selectUnit(int unit)
{
    // The section's tab first (its first unit comes up), then the unit's own.
    const int section = m_tabs.sectionOf(unit);
    if (section < 0)
        return;
    if (TabControl1->currentIndex() != section)
        TabControl1->setCurrentIndex(section);
    if (TabControl2 && currentUnit() != unit && m_tabs.sectionOf(currentUnit()) == section)
        TabControl2->setCurrentIndex(m_tabs.indexInSection(unit));
}

void SettingsPage::tabChanged(int index)
{
    if (m_selectingQuietly || index < 0 || index == m_tabs.sectionOf(currentUnit()))
        return;
    const QList<int> units = m_tabs.unitsOf(index);
    if (units.isEmpty())
        return;
    if (!UnitsSelectable()) {
        m_selectingQuietly = true;
        TabControl1->setCurrentIndex(m_tabs.sectionOf(currentUnit()));
        m_selectingQuietly = false;
        return;
    }
    // The tab is about to change: the shown unit's fields must read back,
    // with its own tab selected while a wrong input is reported.
    m_selectingQuietly = true;
    TabControl1->setCurrentIndex(m_tabs.sectionOf(currentUnit()));
    m_selectingQuietly = false;
    BindFields(EditReadBack);
    if (InputError)
        return;
    // A new section shows its first unit.
    showSelectedUnit(units.first());
    afterTabChanged();
}

void SettingsPage::unitTabChanged(int index)
{
    if (m_selectingQuietly || index < 0)
        return;
    const int unit = m_tabs.unitAt(m_tabs.sectionOf(currentUnit()), index);
    if (unit < 0 || unit == currentUnit())
        return;
    m_selectingQuietly = true;
    TabControl2->setCurrentIndex(m_tabs.indexInSection(currentUnit()));
    m_selectingQuietly = false;
    if (!UnitsSelectable())
        return;
    BindFields(EditReadBack);
    if (InputError)
        return;
    showSelectedUnit(unit);
    afterTabChanged();
}

bool SettingsPage::CopyToSection(const QString &question)
{
    const int u = currentUnit();
    if (!TabControl2 || u < 0 || u >= unitCount() || !m_tabs.hasSection(u))
        return false;
    // A unit without values (never loaded, never edited) has nothing to give.
    if (!isLoaded(u) && !isChanged(u))
        return false;
    if (ShowMessage(MessageKind::Question, question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    BindFields(EditReadBack);
    if (InputError)
        return false;
    const UnitTable &t = table();
    for (int w : m_tabs.unitsOf(m_tabs.sectionOf(u))) {
        if (w != u) {
            for (const PageRow &row : t.rows) {
                if (row.var.isStatus() || !t.place(row.var, u) || !t.place(row.var, w))
                    continue;
                t.record(row.var, w)[row.var] = t.record(row.var, u)[row.var];
            }
        }
        setLoaded(w, isLoaded(u));
        setLoadTime(w, loadTime(u));
        setChanged(w, true);
    }
    ShowPageState();
    return true;
}

void SettingsPage::afterTabChanged()
{
    ShowCaption();
    ShowUnitStatus(currentUnit());
    BindFields(EditShow);
    if (AutoLoad && !isLoaded(currentUnit()))
        Laden1Click();
    AutoLoadCurveOfUnit();
    ShowPageState();
}

void SettingsPage::Vorherige1Click()
{
    if (currentUnit() <= 0 || !UnitsSelectable())
        return;
    BindFields(EditReadBack);
    if (InputError)
        return;
    showSelectedUnit(currentUnit() - 1);
    afterTabChanged();
}

void SettingsPage::Naechste1Click()
{
    if (currentUnit() >= unitCount() - 1 || !UnitsSelectable())
        return;
    BindFields(EditReadBack);
    if (InputError)
        return;
    showSelectedUnit(currentUnit() + 1);
    afterTabChanged();
}
