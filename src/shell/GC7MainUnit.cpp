#include "GC7MainUnit.h"

#include "ControllerImage.h"
#include "DemoValues.h"
#include "VarUnit.h"

#include <QMdiArea>

TGC7MainForm::TGC7MainForm(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("GC7MainForm"));
    setWindowTitle(QStringLiteral("Klimacomputer"));
    m_mdiArea->setObjectName(QStringLiteral("ClientArea"));
    m_mdiArea->setAccessibleName(QStringLiteral("Fensterbereich"));
    setCentralWidget(m_mdiArea);
}

TGC7MainForm::~TGC7MainForm()
{
    if (DemoMode)
        ReleaseControllerImage();
}

void TGC7MainForm::Startup()
{
    DemoMode = true;
    AllocateControllerImage();
    LoadDemoDataSet();
    ConfigureController();
}
