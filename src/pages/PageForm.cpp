/*
 * Builds a window's group boxes and controls on grid layouts and keeps hashes from component name
 * to widget. addGroup gives each box a grid whose columns come in sets of four (label, field,
 * zero-word button, gap) and a cursor. addField and addTextField take the cursor's next place
 * through place, while takeRow hands whole rows to headings, status rows, picture buttons and a
 * window's own controls. Fill lists are checked against edit fields when they are registered, so
 * the fields they name must be made first.
 */
#include "pages/PageForm.h"

#include "common/widgets/PrintUnit.h"
#include "common/widgets/StatusLabel.h"
#include "common/widgets/ToolIcons.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <string_view>

namespace {

constexpr int LabelWidth = 200;   // a label column; longer captions wrap
constexpr int EditWidth = 70;
constexpr int ButtonColumn = 80;  // the zero-word buttons
constexpr int ColumnGap = 24;
// Field c of a row starts at grid column c * ColumnsPerField. With two columns, the first field
// uses grid columns 0 to 3 and the second starts at 4.
constexpr int ColumnsPerField = 4; // label, field, zero-word button, gap

[[noreturn]] void missing(const char *what, const QString &name)
{
    throw std::out_of_range(std::string("form: no ") + what + " \"" + name.toStdString() + "\"");
}

// "Edit12" -> "Label12"; the label of any other field is "Label" + its name.
QString labelName(const QString &field)
{
    return QStringLiteral("Label") + (field.startsWith(u"Edit") ? field.mid(4) : field);
}

} // namespace

// The owner is not owned here. It gives the font for labelWidthFor and is the context of every
// button connection, so those connections end with it.
PageForm::PageForm(QWidget *owner)
    : m_owner(owner)
{
}

QGroupBox *PageForm::addGroup(QBoxLayout *into, const char *component, const QString &caption, int columns,
                              int labelWidth)
{
    auto *box = new QGroupBox(caption);
    box->setObjectName(QLatin1String(component));
    box->setAccessibleName(caption);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    // The columns line up alike in every group of a window.
    for (int c = 0; c < columns; ++c) {
        // A labelWidth of 0, the default, means the usual LabelWidth.
        grid->setColumnMinimumWidth(c * ColumnsPerField, labelWidth > 0 ? labelWidth : LabelWidth);
        grid->setColumnMinimumWidth(c * ColumnsPerField + 1, EditWidth);
        grid->setColumnMinimumWidth(c * ColumnsPerField + 2, ButtonColumn);
        if (c + 1 < columns)
            grid->setColumnMinimumWidth(c * ColumnsPerField + 3, ColumnGap);
    }
    // The stretch goes to the gap column of the last field, which gets no minimum width. With two
    // columns, grid column 7 takes the spare width and the fields stay packed to the left.
    grid->setColumnStretch(columns * ColumnsPerField - 1, 1);
    // The wrap limit is never below LabelWidth, so a smaller labelWidth only lowers the column
    // minimum, while captions still wrap only past 200 pixels.
    m_labelWidths.insert(box, std::max(labelWidth, LabelWidth));
    if (into)
        into->addWidget(box);
    m_groups.insert(box->objectName(), box);
    m_columns.insert(box, columns);
    m_cursor.insert(box, {0, 0});
    return box;
}

int PageForm::labelWidthFor(std::initializer_list<const char16_t *> captions) const
{
    // Each caption is measured in the owner's font made bold and gets 8 pixels of margin, and the
    // widest wins. A caption 230 pixels wide gives 238; one of 150 leaves 200.
    QFont bold = m_owner->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int width = LabelWidth;
    for (const char16_t *caption : captions)
        width = std::max(width, metrics.horizontalAdvance(QString::fromUtf16(caption)) + 8);
    return width;
}

QGroupBox *PageForm::group(const QString &component) const
{
    QGroupBox *box = m_groups.value(component);
    if (!box)
        missing("group", component);
    return box;
}

QGridLayout *PageForm::gridOf(QGroupBox *box) const
{
    // Assumes the box got its grid from addGroup.
    return static_cast<QGridLayout *>(box->layout());
}

void PageForm::place(QGroupBox *box, const FieldSpec &spec, int &row, int &column)
{
    // A Beside field moves neither the cursor nor m_last; it takes the button column of the last
    // placed field. A field at row 1, column 4 puts it at row 1, column 6. A second Beside field
    // in that row, or one after a field with a zero-word button, finds the cell taken and throws.
    if (spec.layout & Beside) {
        // In the zero-word button column of the field before it.
        if (!m_last.contains(box))
            throw std::logic_error(std::string("form: no field for \"") + spec.name + "\" to stand beside");
        std::tie(row, column) = m_last.value(box);
        column += 2;
        if (gridOf(box)->itemAtPosition(row, column))
            throw std::logic_error(std::string("form: no room beside the field before \"") + spec.name + "\"");
        return;
    }
    auto &[nextRow, nextColumn] = m_cursor[box];
    // NewRow moves down only when the row has begun, so it never leaves an empty row.
    if ((spec.layout & NewRow) && nextColumn != 0) {
        ++nextRow;
        nextColumn = 0;
    }
    row = nextRow;
    column = nextColumn * ColumnsPerField;
    // A box without an entry counts as two columns. With two, the first field goes to row 0,
    // column 0, leaving the cursor at (0, 1). The second goes to row 0, column 4 and the cursor
    // wraps to (1, 0).
    if (++nextColumn == m_columns.value(box, 2)) {
        nextColumn = 0;
        ++nextRow;
    }
    m_last.insert(box, {row, column});
}

void PageForm::addFields(QGroupBox *box, std::span<const PageRow> rows, int group)
{
    for (const PageRow &row : rows) {
        if (row.group == group && row.field.isShown())
            addField(box, row);
    }
}

void PageForm::addFields(QGroupBox *box, std::span<const PageRow> rows, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const auto row = std::find_if(rows.begin(), rows.end(), [name](const PageRow &r) {
            // Only shown rows count, so a name that only hidden rows carry is reported missing.
            return r.field.isShown() && std::string_view(r.field.name) == name;
        });
        if (row == rows.end())
            missing("row of field", QLatin1String(name));
        addField(box, *row);
    }
}

QWidget *PageForm::addField(QGroupBox *box, const PageRow &pageRow)
{
    const FieldSpec &spec = pageRow.field;
    QGridLayout *grid = gridOf(box);
    int row = 0;
    int column = 0;
    // The place is taken before any widget exists, so a Beside field without room throws before
    // anything is added.
    place(box, spec, row, column);
    const QString name = QLatin1String(spec.name);
    const QString caption = spec.caption ? QString::fromUtf16(spec.caption) : QString();
    // Worked out before this field joins m_order, so pairedName compares with the field made just
    // before it.
    const QString spoken = pairedName(box, caption);

    QWidget *widget = nullptr;
    switch (spec.binding) {
    case Binding::Combo: {
        auto *c = new QComboBox(box);
        if (spec.items)
            c->addItems(spec.items());
        // A labelled combo box spans the field and button columns after its label. An unlabelled
        // one spans all three, like a check box, and gets no entry in m_labels.
        if (spec.layout & Labelled) {
            auto *label = new QLabel(caption, box);
            label->setObjectName(labelName(name));
            label->setBuddy(c);
            grid->addWidget(label, row, column);
            grid->addWidget(c, row, column + 1, 1, 2);
            m_labels.insert(name, label);
        } else {
            grid->addWidget(c, row, column, 1, 3);
        }
        widget = c;
        break;
    }
    case Binding::Bit: {
        auto *c = new QCheckBox(caption, box);
        grid->addWidget(c, row, column, 1, 3);
        widget = c;
        break;
    }
    default: {
        if (spec.layout & Beside) {
            // A Beside field stands in the button column itself, so it cannot carry a zero-word
            // button.
            if (spec.companion)
                throw std::logic_error("form: field \"" + name.toStdString() + "\" beside another has no button");
            auto *e = new QLineEdit(box);
            e->setFixedWidth(EditWidth);
            grid->addWidget(e, row, column);
            widget = e;
            break;
        }
        auto *label = new QLabel(caption, box);
        label->setObjectName(labelName(name));
        // A long caption wraps instead of widening its column.
        const int labelWidth = m_labelWidths.value(box, LabelWidth);
        // With the usual 200, a caption 260 pixels wide wraps within 200 pixels.
        if (label->fontMetrics().horizontalAdvance(caption) > labelWidth) {
            label->setWordWrap(true);
            label->setMaximumWidth(labelWidth);
        }
        auto *e = new QLineEdit(box);
        e->setFixedWidth(EditWidth);
        label->setBuddy(e);
        grid->addWidget(label, row, column);
        grid->addWidget(e, row, column + 1);
        m_labels.insert(name, label);
        widget = e;
        if (spec.companion) {
            const QString word = QString::fromUtf16(spec.zeroWord);
            auto *companion = new QPushButton(word, box);
            companion->setObjectName(QLatin1String(spec.companion));
            companion->setAccessibleName(word + u' ' + spoken);
            // Without focus the button stays out of the tab order between edit fields.
            companion->setFocusPolicy(Qt::NoFocus);
            companion->setFixedWidth(std::max(40, companion->sizeHint().width()));
            grid->addWidget(companion, row, column + 2);
            // Filed under the field name for companion() and under its own component name for
            // button().
            m_companions.insert(name, companion);
            m_buttons.insert(companion->objectName(), companion);
            QObject::connect(companion, &QPushButton::clicked, m_owner, [this, name, e, word] {
                // The zero word, or what the window fills in instead.
                const auto fill = m_companionFills.constFind(name);
                if (fill == m_companionFills.cend()) {
                    e->setText(word);
                    return;
                }
                for (const auto &[target, text] : *fill)
                    edit(QLatin1String(target))->setText(QString::fromUtf16(text));
            });
        }
        break;
    }
    }
    widget->setObjectName(name);
    widget->setAccessibleName(spoken);
    if (m_fields.contains(name))
        throw std::logic_error("form: field \"" + name.toStdString() + "\" made twice");
    m_fields.insert(name, widget);
    // A field without a unit gets no entry, so unit() gives a null string and a print template may
    // supply one.
    if (spec.unit)
        m_units.insert(name, QString::fromUtf16(spec.unit));
    m_order.push_back(widget);
    return widget;
}

QString PageForm::pairedName(const QGroupBox *box, const QString &caption) const
{
    // A field that continues the one before it in the same box is named
    // after it: the end of a stretch ("Belichtungszeit 1 von" … "bis" reads
    // "Belichtungszeit 1 bis") and the night beside the day ("Minimum Tag %"
    // … "Nacht %" reads "Minimum Nacht %").
    if (m_order.empty() || m_order.back()->parentWidget() != box)
        return caption;
    const QString before = m_order.back()->accessibleName();
    if (caption == QLatin1String("bis"))
        return (before.endsWith(u" von") ? before.chopped(4) : before) + QStringLiteral(" bis");
    if (caption.startsWith(QLatin1String("Nacht"))) {
        // In "Minimum Tag %", " Tag " is found at 7, so left(8) keeps "Minimum ". A name ending in
        // " Tag" is cut the same way. A name with neither, or one starting with " Tag ", keeps the
        // caption alone.
        qsizetype day = before.indexOf(QLatin1String(" Tag "));
        if (day < 0 && before.endsWith(QLatin1String(" Tag")))
            day = before.size() - 4;
        if (day > 0)
            return before.left(day + 1) + caption;
    }
    return caption;
}

QLineEdit *PageForm::addTextField(QGroupBox *box, const char *name, const QString &caption)
{
    int row = 0;
    int column = 0;
    // Placed through place like a field from a table row, so it takes the group's next place.
    place(box, FieldSpec{}, row, column);
    const QString fieldName = QLatin1String(name);
    if (m_fields.contains(fieldName))
        throw std::logic_error("form: field \"" + fieldName.toStdString() + "\" made twice");
    auto *label = new QLabel(caption, box);
    label->setObjectName(labelName(fieldName));
    auto *e = new QLineEdit(box);
    e->setObjectName(fieldName);
    e->setAccessibleName(caption);
    // Across the field and button columns.
    e->setMinimumWidth(EditWidth + gridOf(box)->horizontalSpacing() + ButtonColumn);
    label->setBuddy(e);
    QGridLayout *grid = gridOf(box);
    grid->addWidget(label, row, column);
    grid->addWidget(e, row, column + 1, 1, 2);
    m_labels.insert(fieldName, label);
    // It gets no unit entry, so a print template may give it one. It joins m_order, so the next
    // field can be paired with it.
    m_fields.insert(fieldName, e);
    m_order.push_back(e);
    return e;
}

QPushButton *PageForm::addFillButton(const char *name, const char16_t *caption, const char *beside, const Fill &fill)
{
    QLineEdit *anchor = edit(QLatin1String(beside));
    // The button goes into the grid of the anchor's own box, in the column right after the anchor,
    // which is the anchor's zero-word button column.
    auto *grid = static_cast<QGridLayout *>(anchor->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(anchor), &row, &column, &rowSpan, &columnSpan);
    const QString text = QString::fromUtf16(caption);
    auto *b = new QPushButton(text, anchor->parentWidget());
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(std::max(40, b->sizeHint().width()));
    grid->addWidget(b, row, column + 1);
    m_buttons.insert(b->objectName(), b);
    for (const auto &[target, value] : fill)
        edit(QLatin1String(target)); // checked now
    // The fill is copied, but its strings are pointers and must outlive the form.
    QObject::connect(b, &QPushButton::clicked, m_owner, [this, fill] {
        for (const auto &[target, value] : fill)
            edit(QLatin1String(target))->setText(QString::fromUtf16(value));
    });
    return b;
}

void PageForm::setCompanionFill(const char *field, const Fill &fill)
{
    // companion() throws for an unknown field; a known field without a zero-word button is
    // reported missing here.
    if (!companion(QLatin1String(field)))
        missing("zero-word button of", QLatin1String(field));
    for (const auto &[target, value] : fill)
        edit(QLatin1String(target));
    m_companionFills.insert(QLatin1String(field), fill);
}

std::pair<QGridLayout *, int> PageForm::takeRow(QGroupBox *box)
{
    auto &[nextRow, nextColumn] = m_cursor[box];
    // A row already begun is left behind, so the taken row is whole. A cursor at (2, 1) gives row
    // 3 and leaves the cursor at (4, 0), so later fields start below it.
    if (nextColumn != 0) {
        ++nextRow;
        nextColumn = 0;
    }
    return {gridOf(box), nextRow++};
}

void PageForm::addStatusRow(QGroupBox *box, const QList<StatusLine> &lines)
{
    const auto [grid, row] = takeRow(box);
    auto *rowLayout = new QHBoxLayout;
    rowLayout->setSpacing(12);
    for (const StatusLine &line : lines)
        rowLayout->addWidget(makeStatus(box, line), 1);
    // Spans every column the grid has at this point. Each line gets stretch 1, so the lines share
    // the width alike.
    grid->addLayout(rowLayout, row, 0, 1, grid->columnCount());
}

StatusLabel *PageForm::makeStatus(QWidget *parent, const StatusLine &line)
{
    return makeStatus(parent, line.name, QString::fromUtf16(line.caption));
}

StatusLabel *PageForm::makeStatus(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new StatusLabel(name, caption, parent);
    // Keyed by the object name the StatusLabel gives itself.
    if (m_status.contains(label->objectName()))
        throw std::logic_error("form: status line \"" + label->objectName().toStdString() + "\" made twice");
    m_status.insert(label->objectName(), label);
    return label;
}

StatusLabel *PageForm::status(const QString &name) const
{
    StatusLabel *label = m_status.value(name);
    if (!label)
        missing("status line", name);
    return label;
}

QPushButton *PageForm::addPictureButton(QGroupBox *box, const char *name, const QString &hint, const char *picture)
{
    auto *b = new QPushButton(box);
    b->setObjectName(QLatin1String(name));
    b->setIcon(ToolIcon(QLatin1String(picture)));
    b->setIconSize(QSize(24, 24));
    b->setFixedSize(34, 30);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    const auto [grid, row] = takeRow(box);
    grid->addWidget(b, row, 0);
    m_buttons.insert(b->objectName(), b);
    return b;
}

QLabel *PageForm::addHeading(QGroupBox *box, const char *name, const QString &text)
{
    auto *heading = new QLabel(text, box);
    heading->setObjectName(QLatin1String(name));
    const auto [grid, row] = takeRow(box);
    // Stands over grid columns 1 and 2, the field and button columns of the first field column.
    grid->addWidget(heading, row, 1, 1, 2);
    return heading;
}

void PageForm::addControl(QGroupBox *box, QWidget *control, const QString &caption)
{
    const auto [grid, row] = takeRow(box);
    // The control is reparented to the box but not put in m_fields, so field() does not find it.
    control->setParent(box);
    if (!caption.isEmpty()) {
        auto *label = new QLabel(caption, box);
        // Named after the control's object name, so the control should be named before it is
        // added.
        label->setObjectName(labelName(control->objectName()));
        label->setBuddy(control);
        // Top alignment keeps the label level with the top of a control taller than one line.
        grid->addWidget(label, row, 0, Qt::AlignTop);
    }
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(caption);
    grid->addWidget(control, row, 1, 1, 2);
}

QWidget *PageForm::field(const QString &name) const
{
    QWidget *w = m_fields.value(name);
    if (!w)
        missing("field", name);
    return w;
}

QLineEdit *PageForm::edit(const QString &name) const
{
    auto *e = qobject_cast<QLineEdit *>(field(name));
    if (!e)
        missing("edit field", name);
    return e;
}

QComboBox *PageForm::combo(const QString &name) const
{
    auto *c = qobject_cast<QComboBox *>(field(name));
    if (!c)
        missing("combo box", name);
    return c;
}

QCheckBox *PageForm::check(const QString &name) const
{
    auto *c = qobject_cast<QCheckBox *>(field(name));
    if (!c)
        missing("check box", name);
    return c;
}

QAbstractButton *PageForm::button(const QString &name) const
{
    QAbstractButton *b = m_buttons.value(name);
    if (!b)
        missing("button", name);
    return b;
}

QAbstractButton *PageForm::companion(const QString &fieldName) const
{
    // Called for its check only: an unknown name throws, while a known one without a button gives
    // nullptr.
    field(fieldName);
    return m_companions.value(fieldName);
}

QLabel *PageForm::label(const QString &fieldName) const
{
    field(fieldName);
    return m_labels.value(fieldName);
}

std::vector<QWidget *> PageForm::resolve(std::initializer_list<const char *> names) const
{
    std::vector<QWidget *> widgets;
    for (const char *name : names)
        widgets.push_back(field(QLatin1String(name)));
    return widgets;
}

QString PageForm::unit(const QString &fieldName) const
{
    field(fieldName);
    return m_units.value(fieldName);
}

void PageForm::checkTemplate(const QString &line) const
{
    for (const PrintPlaceholder &p : PrintTemplatePlaceholders(line)) {
        // The unit of a field with a table row is written once, in the table.
        if (!unit(p.field).isEmpty() && p.givesUnit)
            throw std::logic_error("form: the print template \"" + line.toStdString() + "\" gives \""
                                   + p.unit.toStdString() + "\" for field \"" + p.field.toStdString()
                                   + "\", whose unit is \"" + unit(p.field).toStdString() + "\"");
    }
}

QString PageForm::renderTemplate(const QString &line) const
{
    // Field lookups throw for an unknown name. Units come straight from m_units, null for fields
    // without one.
    return RenderPrintTemplate(
            line, [this](const QString &name) -> const QWidget * { return field(name); },
            [this](const QString &name) { return m_units.value(name); });
}
