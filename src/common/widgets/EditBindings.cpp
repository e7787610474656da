/*
 * Binds line edits, combo boxes and check boxes to caller-owned values in passes steered by the
 * EditMode and ItemPresent globals. Each routine clears, shows or reads back its field by the mode
 * and stores the value in a widget-property tag. The four line-edit kinds share editPass and
 * differ only in how they format, parse and clamp. A read-back failure sets InputError and
 * InputErrorText, colours the field and gives it the focus, which FocusInputErrorField remembers
 * for InputErrorField.
 */
#include "common/widgets/EditBindings.h"

#include "common/EditUnit.h"
#include "common/Options.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Dynamic property name under which each bound widget keeps its tag.
const char *const TagProperty = "gc7Tag";

// QPointer clears itself when the widget is destroyed, so InputErrorField returns nullptr instead
// of a dangling pointer once the window is gone.
QPointer<QWidget> g_errorField;

// A hidden companion counts as absent: 0 then shows as a number, and its caption is not accepted
// as input.
bool companionShown(const QAbstractButton *companion)
{
    return companion && !companion->isHidden();
}

void setEnabledWithCompanion(QWidget *field, QAbstractButton *companion, bool enabled)
{
    field->setEnabled(enabled);
    if (companion)
        companion->setEnabled(enabled);
}

template<typename T>
T clampMinFirst(T value, T min, T max)
{
    // The minimum is applied first, then the maximum.
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}

// The pass shared by ByteEdit, IntEdit, RealEdit and TimeEdit. `show` turns
// the value into text; `read` parses the trimmed text and returns the value
// to store (already clamped), or nothing on a parse failure.
template<typename T>
void editPass(QLineEdit *field, QAbstractButton *companion, T &value, const QString &errorText,
              const std::function<QString(T)> &show, const std::function<std::optional<T>(const QString &)> &read,
              const std::function<int(T)> &tag)
{
    // Without an item the field is emptied, greyed and disabled, and its tag is left as it was.
    if (!ItemPresent) {
        field->clear();
        SetFieldColor(field, ButtonFaceColor());
        setEnabledWithCompanion(field, companion, false);
        return;
    }
    setEnabledWithCompanion(field, companion, true);

    // Show and read-back both use this, so a value read back is shown again as stored: a clamped
    // value shows its limit, and 0 with a visible companion shows the caption.
    auto display = [&] {
        if (companionShown(companion) && value == T(0))
            field->setText(companion->text());
        else
            field->setText(show(value));
    };

    switch (EditMode) {
    case EditClear:
        field->clear();
        SetFieldColor(field, NormalColor);
        break;
    case EditShow:
    case EditShowAgain:
        display();
        SetFieldColor(field, NormalColor);
        break;
    case EditReadBack: {
        const QString text = field->text().trimmed();
        std::optional<T> parsed;
        // The caption is compared before parsing, because a word such as a caption would fail to
        // parse.
        if (companionShown(companion) && text == companion->text())
            parsed = T(0);
        else
            parsed = read(text);
        // On failure the stored value is kept and the typed text stays for correction. The tag
        // then holds the old value.
        if (!parsed) {
            InputError = true;
            InputErrorText = errorText;
            SetFieldColor(field, ErrorColor);
            FocusInputErrorField(field);
            break;
        }
        value = *parsed;
        display();
        SetFieldColor(field, NormalColor);
        break;
    }
    default:
        break;
    }
    // This runs for every mode, clear included, so after a clear the tag still holds the unchanged
    // value.
    SetFieldTag(field, tag(value));
}

const QString WrongInput = QStringLiteral("Falsche Eingabe !");

} // namespace

QString ByteFieldText(quint8 value)
{
    return QString::number(value);
}

QString IntFieldText(qint32 value)
{
    return QString::number(value);
}

QString RealFieldText(float value)
{
    return FormatReal(value, 1);
}

QString TimeFieldText(qint32 minutes)
{
    return MinutesToText(minutes);
}

// The number is clamped as a 64-bit value before it is narrowed, so typing 300 with max 255 stores
// 255.
void ByteEdit(QLineEdit *field, QAbstractButton *companion, quint8 &value, int max, int min)
{
    editPass<quint8>(
            field, companion, value, WrongInput, [](quint8 v) { return ByteFieldText(v); },
            [min, max](const QString &text) -> std::optional<quint8> {
                const std::optional<qint64> parsed = ParseWholeNumber(text);
                if (!parsed)
                    return std::nullopt;
                return quint8(clampMinFirst<qint64>(*parsed, min, max));
            },
            [](quint8 v) { return int(v); });
}

// The real is clamped as a double before it is rounded and converted, so a huge number is limited
// to max instead of overflowing qint32.
void IntEdit(QLineEdit *field, QAbstractButton *companion, qint32 &value, qint32 max, qint32 min)
{
    editPass<qint32>(
            field, companion, value, WrongInput, [](qint32 v) { return IntFieldText(v); },
            [min, max](const QString &text) -> std::optional<qint32> {
                const std::optional<double> parsed = ParseReal(text);
                if (!parsed)
                    return std::nullopt;
                return qint32(RoundHalfEven(clampMinFirst<double>(*parsed, min, max)));
            },
            [](qint32 v) { return int(v); });
}

void RealEdit(QLineEdit *field, QAbstractButton *companion, float &value, double max, double min)
{
    // The tag keeps the value times ten, rounded, so one decimal place survives in the int: 21.46
    // gives 215.
    editPass<float>(
            field, companion, value, WrongInput, [](float v) { return RealFieldText(v); },
            [min, max](const QString &text) -> std::optional<float> {
                const std::optional<double> parsed = ParseReal(text);
                if (!parsed)
                    return std::nullopt;
                return float(clampMinFirst<double>(*parsed, min, max));
            },
            [](float v) { return int(std::lround(double(v) * 10)); });
}

// min and max are in minutes while the text is read as hours, which are multiplied by 60 before
// clamping: 1.5 hours gives 90.
void TimeEdit(QLineEdit *field, QAbstractButton *companion, qint32 &minutes, qint32 max, qint32 min)
{
    editPass<qint32>(
            field, companion, minutes, QStringLiteral("Falsches Zeitformat !"),
            [](qint32 v) { return TimeFieldText(v); },
            [min, max](const QString &text) -> std::optional<qint32> {
                // Hours of any size are a number like any other: clamped
                // to the field's range before they become whole minutes.
                const std::optional<double> hours = TextToHours(text);
                if (!hours)
                    return std::nullopt;
                return qint32(RoundHalfEven(clampMinFirst<double>(*hours * 60.0, min, max)));
            },
            [](qint32 v) { return int(v); });
}

void ComboEdit(QComboBox *field, quint8 &value)
{
    if (!ItemPresent) {
        field->setCurrentIndex(-1);
        SetFieldColor(field, ButtonFaceColor());
        field->setEnabled(false);
        return;
    }
    field->setEnabled(true);
    switch (EditMode) {
    case EditClear:
        field->setCurrentIndex(-1);
        SetFieldColor(field, NormalColor);
        break;
    case EditShow:
    case EditShowAgain:
        // A stored index beyond the list shows no selection and leaves the value alone: value 5
        // with 3 entries shows index -1.
        field->setCurrentIndex(value < field->count() ? int(value) : -1);
        SetFieldColor(field, NormalColor);
        break;
    case EditReadBack:
        // No selection is an input error; the value is overwritten only by a real index.
        if (field->currentIndex() < 0) {
            InputError = true;
            InputErrorText = QStringLiteral("Auswahl fehlt !");
            SetFieldColor(field, ErrorColor);
            FocusInputErrorField(field);
        } else {
            value = quint8(field->currentIndex());
            SetFieldColor(field, NormalColor);
        }
        break;
    default:
        break;
    }
    SetFieldTag(field, value);
}

void BitCheck(QCheckBox *field, quint8 &flags, int bit)
{
    // A bit outside 0..7 has no place in the quint8 mask, so the box is handled like a missing
    // item, and no tag is set on this path.
    if (!ItemPresent || bit < 0 || bit > 7) {
        field->setChecked(false);
        field->setEnabled(false);
        return;
    }
    field->setEnabled(true);
    const quint8 mask = quint8(1u << bit);
    switch (EditMode) {
    case EditClear:
        field->setChecked(false);
        break;
    case EditShow:
    case EditShowAgain:
        field->setChecked(flags & mask);
        break;
    case EditReadBack:
        // Read-back changes only this bit, so several boxes can share one flags byte.
        flags = field->isChecked() ? quint8(flags | mask) : quint8(flags & ~mask);
        break;
    default:
        break;
    }
    // The tag holds the whole flags byte, not just this box's bit.
    SetFieldTag(field, flags);
}

void EnableEdit(QWidget *field, QAbstractButton *companion, bool enabled)
{
    if (enabled) {
        // An enabled field keeps its error colour, so enabling it again does not hide a pending
        // input error.
        if (FieldColor(field) != ErrorColor)
            SetFieldColor(field, NormalColor);
    } else {
        SetFieldColor(field, ButtonFaceColor());
    }
    setEnabledWithCompanion(field, companion, enabled);
}

void MarkPairError(QWidget *first, QWidget *second)
{
    // If either field is disabled, nothing is marked and InputError stays as it was.
    if (!first->isEnabled() || !second->isEnabled())
        return;
    SetFieldColor(first, ErrorColor);
    SetFieldColor(second, ErrorColor);
    FocusInputErrorField(first);
    InputError = true;
}

void FocusInputErrorField(QWidget *field)
{
    g_errorField = field;
    field->setFocus();
}

QWidget *InputErrorField()
{
    // The remembered field counts only while an error stands: once InputError is cleared this
    // returns nullptr.
    return InputError ? g_errorField.data() : nullptr;
}

int FieldTag(const QWidget *field)
{
    return field->property(TagProperty).toInt();
}

void SetFieldTag(QWidget *field, int tag)
{
    field->setProperty(TagProperty, tag);
}

QColor FieldColor(const QWidget *field)
{
    // Reads the Active group's Base role, one of the groups that SetFieldColor sets together.
    return field->palette().color(QPalette::Active, QPalette::Base);
}

void SetFieldColor(QWidget *field, const QColor &color)
{
    // A closed combo box is painted as a button: it takes the colour there.
    const bool combo = qobject_cast<QComboBox *>(field) != nullptr;
    QPalette pal = field->palette();
    // All three colour groups get the colour, so the background does not change when the window
    // loses focus or the field is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, color);
        if (combo)
            pal.setColor(group, QPalette::Button, color);
    }
    field->setPalette(pal);
}

QColor ButtonFaceColor()
{
    // Taken from the application palette, not the field's, so colours set through SetFieldColor do
    // not affect it.
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}
