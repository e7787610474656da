#pragma once

#include "link/TransferWrites.h"
#include "pages/backup/SettingsBackup.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// What a transfer changed, as the change log keeps it: the settings whose
// bytes the transfer's writes changed, each with its window, unit and caption
// as the backup names them, and the value before and after as its field shows
// it (with the unit of its table row: "18,0 °C"). A write that left a setting
// as it was is no change; a setting whose earlier value the console never
// read says so ("(unbekannt)").
struct SettingChange
{
    QString window;
    QString unit;
    QString caption;
    QString before;
    QString after;

    bool operator==(const SettingChange &) const = default;
};

// The controller's byte at an address as known after the transfer (for the
// bytes of a setting the transfer did not write), nothing where unknown.
using KnownByte = std::function<std::optional<quint8>(int address)>;

std::vector<SettingChange> ChangedSettings(const std::vector<SettingsTable> &tables,
                                           const std::vector<WrittenByte> &written,
                                           const KnownByte &known = KnownControllerByte);

// Why the transfers while it lives write: the change log's "Anlass" of every
// change they make ("Wiederherstellung aus „Haus 1.json“"). Without one a
// change is a transfer's ("Übertragung").
class ChangeCause
{
public:
    explicit ChangeCause(const QString &cause);
    ~ChangeCause();
    ChangeCause(const ChangeCause &) = delete;
    ChangeCause &operator=(const ChangeCause &) = delete;

private:
    QString m_previous;
};
QString CurrentChangeCause();
