/*
 * Builds the shared frame of the duration dialogs: a state line, an input row of caption, edit
 * field and unit, and a row of four picture buttons, with room for rows of the subclass in
 * between. Help and Cancel buttons are wired here, while command buttons are left for the subclass
 * to connect. exec() shows the dialog only after the subclass's FormShow() succeeds.
 */
#include "pages/DurationDialog.h"

#include "common/HelpMessage.h"
#include "common/Options.h"
#include "common/widgets/ToolIcons.h"
#include "common/widgets/WindowSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DurationDialog::DurationDialog(QWidget *parent, const char *objectName, const QString &title,
                               const QString &stateName, const QString &caption, const QString &unit,
                               const std::array<ButtonSpec, 4> &specs)
    : QDialog(parent)
{
    SetUpWindow(this, objectName, title);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(stateName);
    // Keeps the state line's height while its text is still empty.
    Label1->setMinimumHeight(Label1->fontMetrics().height());
    Label2 = new QLabel(caption, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(caption + u' ' + unit);
    Edit1->setFixedWidth(60);
    Label2->setBuddy(Edit1);
    Label3 = new QLabel(unit, this);
    Label3->setObjectName(QStringLiteral("Label3"));

    auto *buttonRow = new QHBoxLayout;
    // Maps spec index i to the member it fills, so specs[0] becomes BitBtn1 and matches the
    // generated object name.
    QPushButton **targets[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4};
    for (size_t i = 0; i < specs.size(); ++i) {
        const ButtonSpec &spec = specs[i];
        const QByteArray name = "BitBtn" + QByteArray::number(int(i) + 1);
        QPushButton *b = PictureButton(this, name.constData(), QString::fromUtf16(spec.caption), spec.picture,
                                       QString::fromUtf16(spec.hint));
        if (spec.role == Role::Help)
            connect(b, &QPushButton::clicked, this, [] { ShowHelpMessage(); });
        else if (spec.role == Role::Cancel)
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
        *targets[i] = b;
        buttonRow->addWidget(b);
    }
    BitBtn1->setDefault(true);

    auto *input = new QHBoxLayout;
    input->addWidget(Label2);
    input->addWidget(Edit1);
    input->addWidget(Label3);
    input->addStretch();
    // The order Label1, spacing, input row, stretch, buttons is what insertRow counts on.
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(Label1);
    m_layout->addSpacing(6);
    m_layout->addLayout(input);
    m_layout->addStretch();
    m_layout->addLayout(buttonRow);
}

void DurationDialog::insertRow(QLayout *row)
{
    // Under the state line, above the time row.
    const int timeRow = m_layout->count() - 3;
    m_layout->insertLayout(timeRow, row);
    m_layout->insertSpacing(timeRow + 1, 6);
}

int DurationDialog::exec()
{
    if (!FormShow())
        return QDialog::Rejected;
    return QDialog::exec();
}
