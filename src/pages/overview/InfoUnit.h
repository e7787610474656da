#pragma once

#include "link/ControllerIdentity.h"

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QPushButton;

// The PC's memory as the information window shows it.
struct PcMemory
{
    qint64 totalBytes = 0;
    int loadPercent = 0; // share of the memory in use
};

// From the text of /proc/meminfo (MemTotal and MemAvailable).
PcMemory ParseMemInfo(const QByteArray &meminfo);
PcMemory ReadPcMemory();

// The lines of the window (labels 1 … 15 without the empty numbers).
struct InfoLines
{
    QString program, version, available, used;
    QString computerName, id, microcontroller, clock, load, programName, fileName, versionDate, memory;
};
// The controller lines show `identity` as its program name and version date.
InfoLines InfoLinesOf(const PcMemory &memory, const ControllerIdentity &identity = EditionIdentity());

// "Informationen": facts about the program, the PC and the controller. Reads
// the controller's load and its program name and version date; when the link
// fails, the load shows 0 and the names are the configuration's.
class TInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit TInfoForm(QWidget *parent = nullptr);

    // Reads the load and fills the lines.
    void FormShow();

    QLabel *Label1, *Label2, *Label4, *Label5;
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QPushButton *BitBtn1;
};
