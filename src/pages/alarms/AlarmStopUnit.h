#pragma once

#include <QDialog>
#include <QString>

#include <variant>

class QLabel;
class QLineEdit;
class QPushButton;

// The bell switch-off pair of the controller: H = 0 means the bell is on;
// otherwise it stays off for (H - 1) hours and M minutes, M in 1 … 60.
struct BellPair
{
    int hours = 0;
    int minutes = 0;
    bool operator==(const BellPair &) const = default;
};

enum class BellInputError { Invalid, NoDuration };

// The pair for a typed duration in hours ("1,5", "0:15"), limited to 240
// hours; or why there is none.
std::variant<BellPair, BellInputError> BellPairFromText(const QString &text);

// "Alarm ist noch für … Stunden, … Minuten ausgeschaltet", empty while the
// bell is on.
QString BellRemainingText(const BellPair &pair);

// "Klingel ausschalten": silences the bell for a while or switches it on.
class TAlarmStopForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAlarmStopForm(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Edit1;
    QPushButton *BitBtn1; // "Ausschalten"
    QPushButton *BitBtn2; // "Einschalten"
    QPushButton *BitBtn3; // Hilfe
    QPushButton *BitBtn4; // Abbrechen

    // Reads the pair; false when the link failed (the dialog then closes).
    bool FormShow();
    void BitBtn1Click();
    void BitBtn2Click();

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool writePair(const BellPair &pair);
};
