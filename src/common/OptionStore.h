#pragma once

#include "common/OptionValues.h"

#include <QStringList>

class QSettings;

// Where the options are kept between runs. Nothing is read or written until a
// store is chosen: the program chooses the system's settings store (under the
// organisation and application names main() sets), a test a file of its own,
// so no test ever touches the user's settings.

void UseSystemOptionStore();
void UseOptionStoreFile(const QString &path);
// Back to options in memory only.
void CloseOptionStore();
bool OptionStoreActive();

// The stored options over `defaults`, every value within its limits; a value
// the store lacks or holds in an unreadable form keeps its default. A stored
// controller number or baud rate the options dialog would refuse is not used
// either: it keeps its default, and `refused` (when given) gets one line for
// each such value, for the user to read. Without a store, `defaults` as they
// are.
OptionValues LoadStoredOptions(const OptionValues &defaults, QStringList *refused = nullptr);
// Writes every option; nothing without a store.
void StoreOptions(const OptionValues &values);

// The same on a given settings object.
OptionValues ReadOptions(const QSettings &settings, const OptionValues &defaults,
                         QStringList *refused = nullptr);
void WriteOptions(QSettings &settings, const OptionValues &values);
