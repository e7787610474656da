#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The manual start of valves (misting "Sprühnebel Handstart", irrigation
// "Bewässerung Handstart"): a check list with one line per valve, of which
// only the valves that can run may be checked, "&Alles markieren", the start
// button (which closes the dialog and starts the checked valves), cancel and
// help. BitBtn1 "&Alles markieren", BitBtn2 the start, BitBtn3 cancel,
// BitBtn4 help.
class ValveStartDialog : public QDialog
{
    Q_OBJECT

public:
    QListWidget *CheckListBox1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;

    // Fills the list (the dialog being shown).
    virtual void FormShow() = 0;
    // Checks every line that can be checked.
    void BitBtn1Click();
    // Closes the dialog and starts the checked valves.
    void BitBtn2Click();

    // The valves (1-based) of the checked lines, in list order.
    QList<int> checkedValves() const;
    // Checks or unchecks the line of valve v, as a click on its box would
    // (nothing for a line that cannot be checked).
    void setValveChecked(int valve, bool checked);

    int exec() override;

protected:
    struct Line
    {
        QString text;
        bool enabled;
        QColor color; // invalid: the list's own text colour
    };

    ValveStartDialog(QWidget *parent, const char *objectName, const QString &title, const QString &startCaption,
                     const char *startPicture, const QString &startHint);

    // Lines for valves 1..n; enables the two command buttons only when a
    // line can be checked.
    void setLines(const QList<Line> &lines);
    // The checked lines changed.
    virtual void ChecksChanged() {}
    // Starts the checked valves (the dialog is closed already).
    virtual void Start(const QList<int> &valves) = 0;

    // Rows of the dialog's own between the list and the buttons.
    QVBoxLayout *extraRows() const { return m_extra; }

private:
    QVBoxLayout *m_extra;
    bool m_filling = false;
};
