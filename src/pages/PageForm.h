#pragma once

#include "pages/FieldTable.h"

#include <QHash>
#include <QString>

#include <functional>
#include <span>
#include <utility>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class StatusLabel;

// The form builder: makes a window's group boxes and, from its table rows,
// the labels, edit fields, zero-word buttons, combo boxes and check boxes,
// laid out alike in every window. It owns the lookup from component name to
// control. Asking for a name the window does not have is a fault of the
// program: it throws std::out_of_range, so a misspelt name fails a test
// instead of doing nothing at run time.
class PageForm
{
public:
    explicit PageForm(QWidget *owner);

    // A group box captioned `caption`, added to `into`. Fields stand in
    // `columns` columns of label, field and zero-word button; the label
    // column is as wide in every window unless a window of short labels
    // (weekdays) or of long ones asks for another width. A caption longer
    // than the column wraps.
    QGroupBox *addGroup(QBoxLayout *into, const char *component, const QString &caption, int columns = 2,
                        int labelWidth = 0);
    // The label column a window needs for `captions` to stand on one line
    // (in bold type); never narrower than the usual column.
    int labelWidthFor(std::initializer_list<const char16_t *> captions) const;
    QGroupBox *group(const QString &component) const;

    // The fields of `rows` that stand in group `group`, in table order.
    void addFields(QGroupBox *box, std::span<const PageRow> rows, int group);
    // The named fields of `rows` in the order named (a group laid out
    // otherwise than its variables are read); an unknown name throws
    // std::out_of_range.
    void addFields(QGroupBox *box, std::span<const PageRow> rows, std::initializer_list<const char *> names);
    // One field.
    QWidget *addField(QGroupBox *box, const PageRow &row);
    // A text field that no controller variable holds (the grower's own name
    // of a ring line or boiler), with its label, in the next place of the
    // group; the window shows and reads it itself.
    QLineEdit *addTextField(QGroupBox *box, const char *name, const QString &caption);

    // A button beside field `beside` that puts texts into fields at once
    // ("nein": both times 00:00). The same for a field's zero-word button.
    using Fill = std::vector<std::pair<const char *, const char16_t *>>;
    QPushButton *addFillButton(const char *name, const char16_t *caption, const char *beside, const Fill &fill);
    void setCompanionFill(const char *field, const Fill &fill);

    // A row of status lines (read-only texts the window writes), side by
    // side across the group: component name and what a screen reader calls
    // each line.
    struct StatusLine
    {
        const char *name;
        const char16_t *caption;
    };
    void addStatusRow(QGroupBox *box, const QList<StatusLine> &lines);
    // One status line, for the window to place itself.
    StatusLabel *makeStatus(QWidget *parent, const StatusLine &line);
    StatusLabel *makeStatus(QWidget *parent, const char *name, const QString &caption);
    // A status line; throws std::out_of_range for a name the form lacks.
    StatusLabel *status(const QString &name) const;
    // Reserves the next row of a group for the window's own widgets and
    // returns its grid and row number.
    std::pair<QGridLayout *, int> takeRow(QGroupBox *box);

    // A button with a picture and a hint in a row of its own at the end of
    // a group; the window connects what it does.
    QPushButton *addPictureButton(QGroupBox *box, const char *name, const QString &hint, const char *picture);

    // A heading in a row of its own over the field column of the fields
    // that follow ("Tag    Nacht" over pairs of fields).
    QLabel *addHeading(QGroupBox *box, const char *name, const QString &text);
    // A control of the window's own (a list, a picture) in a row of its own
    // at the end of a group, in the field column, with a label before it
    // unless the caption is empty. The form owns it from then on.
    void addControl(QGroupBox *box, QWidget *control, const QString &caption);

    // Lookups; each throws std::out_of_range for a name the form lacks.
    QWidget *field(const QString &name) const;
    QLineEdit *edit(const QString &name) const;
    QComboBox *combo(const QString &name) const;
    QCheckBox *check(const QString &name) const;
    QAbstractButton *button(const QString &name) const;
    // The zero-word button of a field, or nullptr when it has none.
    QAbstractButton *companion(const QString &fieldName) const;
    // The label of a field, or nullptr when it has none (check boxes, combo
    // boxes not made labelled()).
    QLabel *label(const QString &fieldName) const;
    bool has(const QString &name) const { return m_fields.contains(name); }

    // Every field, in the order it was made.
    const std::vector<QWidget *> &fields() const { return m_order; }

    // Resolves a list of names now, so a misspelt one fails when the window
    // is built.
    std::vector<QWidget *> resolve(std::initializer_list<const char *> names) const;

    // The unit of a field, from its table row ("°C"); a null string for a
    // field without one. Throws std::out_of_range for a name the form lacks.
    QString unit(const QString &fieldName) const;

    // The printout of a field list: "{Edit12}" stands for the field's
    // report text with its unit, "{ComboBox1}" for a combo box's text,
    // "{CheckBox3}" for a check box's mark; only a field without a unit in
    // its table row (a text field of the window's own) may be given one in
    // the line, "{Edit12:sek}". checkTemplate throws std::out_of_range for a
    // name the form lacks, std::logic_error for a unit given in the line to
    // a field that has its own.
    void checkTemplate(const QString &line) const;
    QString renderTemplate(const QString &line) const;

private:
    QGridLayout *gridOf(QGroupBox *box) const;
    void place(QGroupBox *box, const FieldSpec &spec, int &row, int &column);
    // The accessible name of a field: its caption, or with the start of the
    // field it continues ("bis", "Nacht").
    QString pairedName(const QGroupBox *box, const QString &caption) const;

    QWidget *m_owner;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QAbstractButton *> m_buttons;
    QHash<QString, QAbstractButton *> m_companions; // field name -> zero-word button
    QHash<QString, QLabel *> m_labels;              // field name -> label
    QHash<QString, QString> m_units;                // field name -> unit of its printout
    QHash<QString, StatusLabel *> m_status;
    QHash<QString, QGroupBox *> m_groups;
    QHash<QGroupBox *, std::pair<int, int>> m_cursor; // next row and column of a group
    QHash<QGroupBox *, std::pair<int, int>> m_last;   // grid row and column of the last field placed
    QHash<QGroupBox *, int> m_columns;
    QHash<QGroupBox *, int> m_labelWidths; // beyond which a caption wraps
    QHash<QString, Fill> m_companionFills;
    std::vector<QWidget *> m_order;
};
