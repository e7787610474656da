#pragma once

#include "common/OptionValues.h"

#include <QDialog>

#include <array>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SectionTabWidget;

// The options dialog "Optionen": six pages of controls, each bound to one
// option. The dialog works on its controls only; "Übernehmen" copies them
// into the options, Cancel leaves the options untouched.
class TOptionForm : public QDialog
{
    Q_OBJECT

public:
    // The pages, in tab order.
    enum Page { Schnittstelle, Uebertragung, Eingabefelder, Darstellung, Aufzeichnung, Sms };

    explicit TOptionForm(QWidget *parent = nullptr);

    // Asked by "Übernehmen" with the values about to be copied; false keeps
    // the dialog open and copies nothing (the main window settles the open
    // windows before the controller changes).
    using ApplyCheck = std::function<bool(const OptionValues &)>;
    void setApplyCheck(ApplyCheck check) { m_applyCheck = std::move(check); }

    // Puts a snapshot into the controls, applies the enabling rules and the
    // preview, and clears OptionsChanged (the dialog shows the options this
    // way when it is created).
    void ShowValues(const OptionValues &values);

    // The controls as options: numbers clamped into their limits, the
    // fallbacks for text that is not a number. The controller number and the
    // baud rate have neither: CheckInput() refuses what does not fit, and
    // such an entry reads as 0 here.
    OptionValues ReadValues() const;

    // The first entry the options cannot take as it is - a "Klimacomputer-ID"
    // outside 1 … 255, no baud rate the controller offers - with its message
    // (the command line's); none when every entry fits.
    struct InputCheck
    {
        QWidget *field = nullptr;
        QString error;
        bool ok() const { return field == nullptr; }
    };
    InputCheck CheckInput() const;

    // True once the tab style, the bold font or the heading colour was
    // changed in the open dialog.
    bool OptionsChanged() const { return m_optionsChanged; }

    SectionTabWidget *PageControl() const { return PageControl1; }

    // Handlers of the buttons.
    void BitBtn1Click(); // "Übernehmen"; a refused entry is reported, the dialog stays open
    void BitBtn2Click(); // "Standard": the controls of the visible page only
    void BitBtn4Click(); // help
    void Button1Click(); // "Verbindung prüfen": the page's port, rate and number, result (or refusal) in Memo1
    void Button2Click(); // "Durchsuchen": choose the SMS program's path (stored only)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createSchnittstelle();
    QWidget *createUebertragung();
    QWidget *createEingabefelder();
    QWidget *createDarstellung();
    QWidget *createAufzeichnung();
    QWidget *createSms();
    QLineEdit *createColorField(const QString &name, const QString &accessibleName);

    // Reports CheckInput()'s refusal and puts the cursor into that field;
    // false when every entry fits.
    bool refuseInput();
    void updateEnabling();
    void applyPreview();
    void setFieldColor(QLineEdit *field, const QColor &color);
    QColor fieldColor(const QLineEdit *field) const;
    void chooseFieldColor(QLineEdit *field);
    void chooseSectionMarkColor();
    void setSectionMarkColor(const QColor &color);
    int sectionMarking() const;
    void setSectionMarking(int marking);

    SectionTabWidget *PageControl1 = nullptr;

    // Schnittstelle
    QCheckBox *CheckBox14 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox11 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // Übertragung
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox9 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QCheckBox *CheckBox10 = nullptr;
    QLineEdit *Edit9 = nullptr;

    // Eingabefelder
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;

    // Darstellung
    QCheckBox *CheckBox7 = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QLabel *Panel1 = nullptr;
    QCheckBox *CheckBox12 = nullptr;

    // Aufzeichnung
    QLineEdit *Edit10 = nullptr;
    QCheckBox *CheckBox8 = nullptr;

    // SMS
    QCheckBox *CheckBox13 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    std::array<QLineEdit *, 4> TargetEdits{};     // Edit11 … Edit14
    std::array<QComboBox *, 4> ServiceBoxes{};    // ComboBox3 … ComboBox6
    QLineEdit *Edit15 = nullptr;
    // "Verlauf, Änderungs- und Alarmprotokoll": server, port, database, user.
    QLineEdit *Edit16 = nullptr;
    QLineEdit *Edit17 = nullptr;
    QLineEdit *Edit18 = nullptr;
    QLineEdit *Edit19 = nullptr;
    QLineEdit *Edit20 = nullptr; // "Verlauf sammeln alle … Stunden"
    QLineEdit *Edit21 = nullptr; // "Alarme überwachen alle … Minuten"
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;

    QColor m_sectionMarkColor;
    ApplyCheck m_applyCheck;
    bool m_optionsChanged = false;
    bool m_showing = false; // ShowValues is filling the controls
};

// Shows the options dialog modally; true when it closed with "Übernehmen"
// (the caller then applies BoldFont to the open windows).
bool ShowOptionsDialog(QWidget *parent, TOptionForm::ApplyCheck applyCheck = {});
