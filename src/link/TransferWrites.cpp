// The link's journal of the controller's memory: what every access that held
// read or wrote, and what each transfer wrote.
#include "link/TransferWrites.h"

#include "common/Options.h"
#include "controller/ControllerAccess.h"
#include "controller/ControllerImage.h"
#include "link/CommUnit.h"
#include "link/TransferJournal.h"

#include <QBitArray>

#include <map>
#include <memory>

namespace {

constexpr int MemorySize = 0x10000;

// What the console knows of one controller's memory.
struct KnownMemory
{
    QByteArray bytes = QByteArray(MemorySize, '\0');
    QBitArray known = QBitArray(MemorySize);
};

struct Journal
{
    std::map<int, std::unique_ptr<KnownMemory>> controllers; // -1: the demo controller
    bool open = false;                  // a transfer runs
    int number = 0;                     // the controller the open transfer selected
    QString text;
    std::map<int, WrittenByte> written; // the open transfer's writes
    TransferWritesObserver observer;
};

Journal &journal()
{
    static Journal j;
    return j;
}

int controllerKey(int number)
{
    return DemoMode ? -1 : number;
}

KnownMemory &memoryOf(int key)
{
    std::unique_ptr<KnownMemory> &memory = journal().controllers[key];
    if (!memory)
        memory = std::make_unique<KnownMemory>();
    return *memory;
}

// The demo image has no line to fail: what the primitives hand it is done.
bool accessHeld()
{
    return LinkError == LinkOk || (DemoMode && InstalledControllerBackend() == nullptr);
}

void noteAccess(AccessKind kind, int address, QByteArrayView bytes)
{
    if (!accessHeld())
        return;
    Journal &j = journal();
    KnownMemory &memory = memoryOf(controllerKey(j.open ? j.number : ControllerAddress));
    for (qsizetype i = 0; i < bytes.size() && address + i < MemorySize; ++i) {
        const int at = int(address + i);
        const quint8 value = quint8(bytes[i]);
        if (kind == AccessKind::Write && j.open) {
            auto [entry, first] = j.written.try_emplace(at);
            if (first) {
                entry->second.address = at;
                if (memory.known.testBit(at))
                    entry->second.before = quint8(memory.bytes[at]);
            }
            entry->second.after = value;
        }
        memory.bytes[at] = char(value);
        memory.known.setBit(at);
    }
}

} // namespace

void SetTransferWritesObserver(TransferWritesObserver observer)
{
    journal().observer = std::move(observer);
}

std::optional<quint8> KnownControllerByte(int address)
{
    if (address < 0 || address >= MemorySize)
        return std::nullopt;
    Journal &j = journal();
    const auto it = j.controllers.find(controllerKey(j.open ? j.number : ControllerAddress));
    if (it == j.controllers.end() || !it->second->known.testBit(address))
        return std::nullopt;
    return quint8(it->second->bytes[address]);
}

void ForgetKnownControllerBytes()
{
    journal().controllers.clear();
}

void linkjournal::install()
{
    SetAccessObserver(noteAccess);
}

void linkjournal::open(int controllerNumber, const QString &text)
{
    Journal &j = journal();
    j.open = true;
    j.number = controllerNumber;
    j.text = text;
    j.written.clear();
}

void linkjournal::close()
{
    Journal &j = journal();
    if (!j.open)
        return;
    j.open = false;
    if (j.written.empty() || !j.observer)
        return;
    TransferWrites writes;
    writes.demo = DemoMode;
    writes.controllerNumber = j.number;
    writes.linkError = LinkError;
    writes.text = j.text;
    writes.bytes.reserve(j.written.size());
    for (const auto &[address, byte] : j.written)
        writes.bytes.push_back(byte);
    j.written.clear();
    // The observer keeps its own faults: a transfer has ended as it ended.
    const int error = LinkError;
    try {
        j.observer(writes);
    } catch (...) {
    }
    LinkError = error;
}
