#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The field bindings: one routine per kind of control and value, all driven
// by the pass globals of EditUnit (EditMode, ItemPresent, InputError,
// InputErrorText). A window binds all its fields in one pass; the pass mode
// decides whether the routines clear, show or read back. The value always
// lives in the caller's variable (the page copy), never in the widget.
//
// The optional companion is a small button next to the field whose caption
// names the meaning of 0 ("keine", "Aus" …): while it is visible, 0 shows as
// its caption and typing exactly that caption means 0. It is enabled and
// disabled with its field.
//
// Every bound control keeps the last value it showed or read in its tag
// (RealEdit keeps the value x 10, rounded); see FieldTag().

// What each kind of field shows for a value (0 with a visible companion
// shows its caption instead); the bindings show exactly this, and so does
// every text of a value that must read as its field does.
QString ByteFieldText(quint8 value);
QString IntFieldText(qint32 value);
QString RealFieldText(float value);
QString TimeFieldText(qint32 minutes);

void ByteEdit(QLineEdit *field, QAbstractButton *companion, quint8 &value, int max, int min);
void IntEdit(QLineEdit *field, QAbstractButton *companion, qint32 &value, qint32 max, qint32 min);
void RealEdit(QLineEdit *field, QAbstractButton *companion, float &value, double max, double min);
void TimeEdit(QLineEdit *field, QAbstractButton *companion, qint32 &minutes, qint32 max, qint32 min);
void ComboEdit(QComboBox *field, quint8 &value);
void BitCheck(QCheckBox *field, quint8 &flags, int bit);

// Enables or disables a field with its companion (NormalColor unless the
// field shows ErrorColor; button-face colour when disabled).
void EnableEdit(QWidget *field, QAbstractButton *companion, bool enabled);

// Marks two fields that contradict each other: both ErrorColor, focus on the
// first, InputError set (the window sets InputErrorText). Only when both are
// enabled.
void MarkPairError(QWidget *first, QWidget *second);

// Gives the field in error the keyboard and remembers it: the bindings and
// the pairs above do, and so does a window's own check that sets InputError.
void FocusInputErrorField(QWidget *field);
// The field the standing input error gave the keyboard (the last one given
// while InputError is set), or nullptr. Its window may be behind another one
// when the error is found (transfer-all): bringing the window to the front
// gives the keyboard back to this field.
QWidget *InputErrorField();

// The value a control last showed or read (its tag).
int FieldTag(const QWidget *field);
void SetFieldTag(QWidget *field, int tag);

// The background a field shows, and the colour setter the bindings use.
QColor FieldColor(const QWidget *field);
void SetFieldColor(QWidget *field, const QColor &color);
// The system's button-face colour of disabled fields.
QColor ButtonFaceColor();
