#pragma once

#include "pages/backup/SettingsBackup.h"

#include <QString>

#include <optional>
#include <vector>

// The file of a settings backup: a JSON document (UTF-8), written whole.
//
//   {
//     "format": "GC7comm-Einstellungen",   // what the file is
//     "version": 1,                        // of this layout; others are refused
//     "program": {                         // the controller program the settings belong to
//       "computerName": "…", "programName": "…",  // as the controller names itself
//       "programVersion": 53,              // the configuration's program version
//       "versionDate": "…"                 // and its date
//     },
//     "controllerNumber": 1,               // "Klimacomputer-ID" of the options
//     "date": "2026-12-13T18:00:00",       // when the backup was made (local time)
//     "entryCount": 412,                   // the number of entries, to find a file cut short
//     "entries": [ {
//       "window": "Häuser", "unit": "Haus 1", "caption": "Heiztemperatur Tag °C",
//       "entry": 64, "plus": 0,            // VarAddressTable entry and the bytes after it
//       "bit": -1,                         // a check box: its bit of the flag byte
//       "address": 1088,                   // the controller address it was read from
//       "raw": "00 C8",                    // the controller's bytes, hex, most significant
//                                          // first (a check box: only its bit of the byte)
//       "text": "20,0"                     // what the window's field showed
//     }, … ]
//   }
//
// A value whose field this program knows (same window, entry, plus, bit and
// caption) must lie in the field's range, or the file is refused.

constexpr int BackupFormatVersion = 1;
QString BackupFormatName();

QByteArray BackupToJson(const SettingsBackup &backup);

// The backup in `json`, or the German message why it is refused (`fileName`
// names the file in it): not a backup, another version of the format, cut
// short, or a value out of its field's range in `tables`.
struct BackupLoad
{
    std::optional<SettingsBackup> backup;
    QString error;
};
BackupLoad BackupFromJson(const QByteArray &json, const QString &fileName, const std::vector<SettingsTable> &tables);

// Writes / reads the file; an empty string / no error means done.
QString SaveSettingsBackup(const SettingsBackup &backup, const QString &path);
BackupLoad LoadSettingsBackup(const QString &path, const std::vector<SettingsTable> &tables);
