#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The small modal dialogs that start or stop something in the controller for
// a while (the bell switch-off, special temperatures, manual ventilation):
// a state line (Label1), a row "caption [time] unit" (Label2, Edit1, Label3)
// and four picture buttons (BitBtn1 … BitBtn4). Each dialog reads the
// controller's state before it shows (FormShow); when that read fails it
// has reported the link error and is not shown at all.
class DurationDialog : public QDialog
{
    Q_OBJECT

public:
    // What a button does: the dialog's own commands, the program's help,
    // or closing without doing anything.
    enum class Role { Command, Help, Cancel };
    struct ButtonSpec
    {
        const char16_t *caption;
        const char *picture;
        const char16_t *hint;
        Role role = Role::Command;
    };

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QLabel *Label3;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;

    // Reads the controller's state and sets the state line and buttons;
    // false when the link failed (reported).
    virtual bool FormShow() = 0;
    int exec() override;

protected:
    // Builds the controls; BitBtn1 is the default button. `stateName` is the
    // state line's accessible name.
    DurationDialog(QWidget *parent, const char *objectName, const QString &title, const QString &stateName,
                   const QString &caption, const QString &unit, const std::array<ButtonSpec, 4> &specs);

    // The layout from top to bottom; a dialog may insert rows of its own
    // between the state line and the time row (InsertRow).
    void insertRow(QLayout *row);

private:
    QVBoxLayout *m_layout;
};
