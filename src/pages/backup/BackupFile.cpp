/*
 * Turns a settings backup into its JSON file and back, and checks a loaded file before handing it
 * on. Writing builds one object per entry and a root with format name, version, program identity
 * and entry count, saved through QSaveFile. Reading refuses, with a German message naming the
 * file, anything not of this format and version, missing a key, not matching entryCount, or
 * holding a raw value that is malformed or outside its known field's range. A refused file yields
 * no backup, never a partial one.
 */
#include "pages/backup/BackupFile.h"

#include "pages/FieldBinding.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cctype>

namespace {

QString NotABackup(const QString &file)
{
    return QStringLiteral("Die Datei „%1“ ist keine Sicherung der Einstellungen.").arg(file);
}

QString CutShort(const QString &file)
{
    return QStringLiteral("Die Sicherung „%1“ ist unvollständig, die Datei ist abgeschnitten.").arg(file);
}

QJsonObject EntryObject(const BackupEntry &e)
{
    return {{QStringLiteral("window"), e.window}, {QStringLiteral("unit"), e.unit},
            {QStringLiteral("caption"), e.caption}, {QStringLiteral("entry"), e.entry},
            {QStringLiteral("plus"), e.plus},     {QStringLiteral("bit"), e.bit},
            {QStringLiteral("address"), e.address},
            {QStringLiteral("raw"), RawText(e.raw)}, {QStringLiteral("text"), e.text}};
}

bool HasAll(const QJsonObject &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        if (!object.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

// The bytes of "00 C8"; nothing for other text.
std::optional<QByteArray> RawFromText(const QString &text)
{
    const QByteArray hex = text.toLatin1();
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ' ')
            return std::nullopt;
    }
    QByteArray bytes = QByteArray::fromHex(hex);
    // Well-formed text is two-digit bytes with single blanks between, so bytes = blanks + 1: "00
    // C8" gives 2 bytes and 1 blank, while "0C8" or "00  C8" fail; empty text gives no bytes.
    if (bytes.size() != hex.count(' ') + (hex.isEmpty() ? 0 : 1))
        return std::nullopt;
    return bytes;
}

// The value of an entry in its field, or nothing when the field's range holds it.
std::optional<QString> OutOfRange(const PageRow &row, const QByteArray &raw)
{
    const int width = row.var.bytes();
    // A value of the wrong width is reported as its hex text.
    if (raw.size() != width)
        return RawText(raw);
    // Bytes are joined most significant first: "00 C8" gives 200 before DecodeValue.
    quint32 value = 0;
    for (const char byte : raw)
        value = value << 8 | quint8(byte);
    const double held = DecodeValue(row.var, value);
    const FieldSpec &spec = row.field;
    switch (spec.binding) {
    case Binding::Byte:
    case Binding::Int:
    case Binding::Real:
    case Binding::Time:
        // Out of range is below min or above max, except 0 for a field that allows a zero word.
        if ((held < spec.min || held > spec.max) && !(spec.zeroWord && held == 0))
            return FieldValueText(row, held);
        break;
    case Binding::Combo:
        // A combo value must index one of its items; a field without an item list takes any value.
        if (spec.items && held >= spec.items().size())
            return FieldValueText(row, held);
        break;
    // Bits and unbound rows are not range-checked.
    case Binding::None:
    case Binding::Bit:
        break;
    }
    return std::nullopt;
}

} // namespace

QString BackupFormatName()
{
    return QStringLiteral("GC7comm-Einstellungen");
}

QByteArray BackupToJson(const SettingsBackup &backup)
{
    QJsonArray entries;
    for (const BackupEntry &e : backup.entries)
        entries.append(EntryObject(e));
    const BackupIdentity &id = backup.identity;
    const QJsonObject program{{QStringLiteral("computerName"), id.computerName},
                              {QStringLiteral("programName"), id.programName},
                              {QStringLiteral("programVersion"), id.programVersion},
                              {QStringLiteral("versionDate"), id.versionDate}};
    const QJsonObject root{{QStringLiteral("format"), BackupFormatName()},
                           {QStringLiteral("version"), BackupFormatVersion},
                           {QStringLiteral("program"), program},
                           {QStringLiteral("controllerNumber"), backup.controllerNumber},
                           {QStringLiteral("date"), backup.date.toString(Qt::ISODateWithMs)},
                           {QStringLiteral("entryCount"), int(backup.entries.size())},
                           {QStringLiteral("entries"), entries}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

BackupLoad BackupFromJson(const QByteArray &json, const QString &fileName, const std::vector<SettingsTable> &tables)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        // A document that parses up to its very end lost its end.
        const QByteArray text = json.trimmed();
        // A text that starts with '{' and fails only at its last character is taken as cut short;
        // any other parse failure means not a backup.
        const bool begun = text.startsWith('{') && parseError.offset >= text.size() - 1;
        return {std::nullopt, begun ? CutShort(fileName) : NotABackup(fileName)};
    }
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != BackupFormatName())
        return {std::nullopt, NotABackup(fileName)};
    // A missing version reads as -1 and is refused with that number in the message.
    const int version = root.value(QStringLiteral("version")).toInt(-1);
    if (version != BackupFormatVersion)
        return {std::nullopt, QStringLiteral("Die Sicherung „%1“ hat die Version %2 des Dateiformats, dieses "
                                             "Programm liest nur die Version %3.")
                                      .arg(fileName)
                                      .arg(version)
                                      .arg(BackupFormatVersion)};
    // The remaining keys are only checked for presence, and a missing one counts as a cut file.
    if (!HasAll(root, {"program", "controllerNumber", "date", "entryCount", "entries"}))
        return {std::nullopt, CutShort(fileName)};

    SettingsBackup backup;
    const QJsonObject program = root.value(QStringLiteral("program")).toObject();
    backup.identity = {program.value(QStringLiteral("computerName")).toString(),
                       program.value(QStringLiteral("programName")).toString(),
                       program.value(QStringLiteral("programVersion")).toInt(),
                       program.value(QStringLiteral("versionDate")).toString()};
    backup.controllerNumber = root.value(QStringLiteral("controllerNumber")).toInt();
    backup.date = QDateTime::fromString(root.value(QStringLiteral("date")).toString(), Qt::ISODateWithMs);
    const QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
    // Catches truncation that still parses; a missing count reads as -1 and never matches.
    if (entries.size() != root.value(QStringLiteral("entryCount")).toInt(-1))
        return {std::nullopt, CutShort(fileName)};
    for (const QJsonValue &value : entries) {
        const QJsonObject o = value.toObject();
        if (!HasAll(o, {"window", "unit", "caption", "entry", "plus", "bit", "address", "raw", "text"}))
            return {std::nullopt, CutShort(fileName)};
        BackupEntry e{o.value(QStringLiteral("window")).toString(), o.value(QStringLiteral("unit")).toString(),
                      o.value(QStringLiteral("caption")).toString(), o.value(QStringLiteral("entry")).toInt(),
                      o.value(QStringLiteral("plus")).toInt(),        o.value(QStringLiteral("bit")).toInt(),
                      o.value(QStringLiteral("address")).toInt(),
                      {},                                              o.value(QStringLiteral("text")).toString()};
        const QString rawText = o.value(QStringLiteral("raw")).toString();
        const std::optional<QByteArray> raw = RawFromText(rawText);
        const PageRow *row = BackupRowOf(tables, e);
        // Unparseable raw text is always wrong and quoted as written; parseable raw is
        // range-checked only when the tables know its row, so unknown entries are kept unchecked.
        const std::optional<QString> wrong = !raw ? std::optional<QString>(rawText)
                                             : row ? OutOfRange(*row, *raw)
                                                   : std::nullopt;
        if (wrong) {
            // The allowed range is appended only for a known field.
            const QString range = row ? QStringLiteral(" (erlaubt %1 bis %2)")
                                                .arg(FieldValueText(*row, row->field.min),
                                                     FieldValueText(*row, row->field.max))
                                      : QString();
            return {std::nullopt, QStringLiteral("Die Sicherung „%1“ enthält einen Wert außerhalb des Bereichs "
                                                 "seines Feldes: %2, %3, %4 = %5%6.")
                                          .arg(fileName, e.window, e.unit, e.caption, *wrong, range)};
        }
        // Dereferencing is sound here because wrong is empty only when raw parsed.
        e.raw = *raw;
        backup.entries.push_back(e);
    }
    return {backup, QString()};
}

QString SaveSettingsBackup(const SettingsBackup &backup, const QString &path)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, after everything was written; a failed write
    // leaves the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(BackupToJson(backup)) < 0 || !file.commit())
        return QStringLiteral("Die Sicherung „%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString());
    return QString();
}

BackupLoad LoadSettingsBackup(const QString &path, const std::vector<SettingsTable> &tables)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(path, file.errorString())};
    // Only the file name, not the path, goes into the refusal messages.
    return BackupFromJson(file.readAll(), QFileInfo(path).fileName(), tables);
}
