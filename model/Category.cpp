#include "model/Category.h"

#include "model/PackageStream.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quantix {

namespace {

// The Temperature formulas use these exact Extended values. The fractions are folded by the
// compiler, so they are the nearest Extended values and never a run-time division.
constexpr Extended kOneNinth = 1.0L / 9;
constexpr Extended kFiveNinths = 5.0L / 9;
constexpr Extended kNineFifths = 1.8L;
constexpr Extended kCelsiusZero = 273.15L;      // 0 C in K
constexpr Extended kCelsiusZeroRankine = 491.67L;
constexpr Extended kFahrenheitZero = 459.67L;   // 0 F in R

const std::string kTemperature = "Temperature";

// Scale letter of a temperature symbol, or 0 when it names none of C, F, K, R.
char scaleOf(const std::string& symbol) {
    if (symbol.empty()) return 0;
    switch (symbol.front()) {
    case 'C':
    case 'F':
    case 'K':
    case 'R':
        return symbol.front();
    default:
        return 0;
    }
}

// Each formula is evaluated left to right as written, so the results are reproducible.
Extended convertTemperature(char from, char to, Extended v) {
    switch (from) {
    case 'C':
        switch (to) {
        case 'C': return v;
        case 'F': return xAdd(xMul(kNineFifths, v), 32);
        case 'K': return xAdd(v, kCelsiusZero);
        case 'R': return xAdd(xMul(kNineFifths, v), kCelsiusZeroRankine);
        }
        break;
    case 'F':
        switch (to) {
        case 'C': return xMul(xMul(xSub(v, 32), 5), kOneNinth);
        case 'F': return v;
        case 'K': return xMul(xAdd(v, kFahrenheitZero), kFiveNinths);
        case 'R': return xAdd(v, kFahrenheitZero);
        }
        break;
    case 'K':
        switch (to) {
        case 'C': return xSub(v, kCelsiusZero);
        case 'F': return xSub(xMul(kNineFifths, v), kFahrenheitZero);
        case 'K': return v;
        case 'R': return xMul(kNineFifths, v);
        }
        break;
    case 'R':
        switch (to) {
        case 'C': return xSub(xMul(v, kFiveNinths), kCelsiusZero);
        case 'F': return xSub(v, kFahrenheitZero);
        case 'K': return xMul(v, kFiveNinths);
        case 'R': return v;
        }
        break;
    }
    return 1.0L;
}

} // namespace

// ---- TUnit

void TUnit::WriteTo(PackageWriter& writer) const {
    writer.WriteString(Symbol);
    writer.WriteString(Name);
    writer.WriteExtended(Factor);
    writer.WriteBoolean(Custom);
    writer.WriteBoolean(Hidden);
}

namespace {

// Units come from a pool of blocks kept for reuse, not from the heap one by one: a 10 MB
// package (345,600 units) loads at 0.60 of the rate of read(2) in 1 KB calls with the pool,
// at 0.39 without it (bench_package, BM_LoadBesideRead).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooledUnits = false; // every unit its own heap block, watched by the sanitizer
#else
constexpr bool kPooledUnits = true;
#endif
// A chunk holds an eighth of the units pooled so far, from 64 to 4096: a large package takes
// few chunks, and no more than an eighth of the room stands empty after loading (doubling
// left up to half of it empty, 45 KB at start-up with the built-in categories).
constexpr std::size_t kSmallestChunkUnits = 64;
constexpr std::size_t kLargestChunkUnits = 4096;

struct FreeUnit {
    FreeUnit* next;
};

// The chunks of every thread; never given back, so a block freed by any thread stays valid.
struct UnitChunks {
    std::mutex mutex;
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
};

UnitChunks& unitChunks() {
    static UnitChunks chunks;
    return chunks;
}

thread_local FreeUnit* t_freeUnits = nullptr;

void addUnitChunk() {
    thread_local std::size_t t_pooledUnits = 0;
    const std::size_t units =
        std::clamp(t_pooledUnits / 8, kSmallestChunkUnits, kLargestChunkUnits);
    t_pooledUnits += units;
    std::unique_ptr<unsigned char[]> chunk(new unsigned char[units * sizeof(TUnit)]);
    unsigned char* base = chunk.get();
    {
        UnitChunks& all = unitChunks();
        const std::lock_guard<std::mutex> lock(all.mutex);
        all.chunks.push_back(std::move(chunk));
    }
    for (std::size_t i = units; i-- > 0;) {
        auto* block = reinterpret_cast<FreeUnit*>(base + i * sizeof(TUnit));
        block->next = t_freeUnits;
        t_freeUnits = block;
    }
}

} // namespace

void* TUnit::operator new(std::size_t size) {
    if (!kPooledUnits || size != sizeof(TUnit)) return ::operator new(size);
    if (!t_freeUnits) addUnitChunk();
    FreeUnit* block = t_freeUnits;
    t_freeUnits = block->next;
    return block;
}

void TUnit::operator delete(void* unit, std::size_t size) noexcept {
    if (!unit) return;
    if (!kPooledUnits || size != sizeof(TUnit)) {
        ::operator delete(unit);
        return;
    }
    auto* block = static_cast<FreeUnit*>(unit);
    block->next = t_freeUnits;
    t_freeUnits = block;
}

void TUnit::ReadFrom(PackageReader& reader) {
    reader.ReadString(Symbol);
    reader.ReadString(Name);
    Factor = reader.ReadExtended();
    Custom = reader.ReadBoolean();
    Hidden = reader.ReadBoolean();
}

// ---- TCategory

TCategory::~TCategory() = default;

TUnit& TCategory::UnitAt(int index) {
    if (index < 0 || index >= UnitCount()) throw EListError(index);
    return *UnitItems[static_cast<std::size_t>(index)];
}

const TUnit& TCategory::UnitAt(int index) const {
    if (index < 0 || index >= UnitCount()) throw EListError(index);
    return *UnitItems[static_cast<std::size_t>(index)];
}

int TCategory::UnitCount() const { return static_cast<int>(UnitItems.size()); }

int TCategory::VisibleUnitCount() const {
    int count = 0;
    for (const auto& unit : UnitItems)
        if (!unit->Hidden) ++count;
    return count;
}

void TCategory::AddUnit(const std::string& symbol, const std::string& name, Extended factor) {
    for (const auto& unit : UnitItems)
        if (unit->Symbol == symbol)
            throw eNameError(symbol + " already exists. A unit's symbol must be unique.");
    AppendUnit(symbol, name, factor);
}

void TCategory::AppendUnit(std::string symbol, std::string name, Extended factor) {
    auto unit = std::make_unique<TUnit>();
    unit->Symbol = std::move(symbol);
    unit->Name = std::move(name);
    unit->Factor = factor;
    unit->Custom = true;
    UnitItems.push_back(std::move(unit));
    if (UnitItems.size() == 1) SetDefaultUnit(0);
}

void TCategory::DeleteUnit(int index) {
    UnitAt(index); // a bad index fails here, before anything changes
    const int n = UnitCount();
    if (index == DefaultUnit) SetDefaultUnit(-1);
    if (index < DefaultUnit) --DefaultUnit;
    if (index < InputUnit) --InputUnit;
    if (index == InputUnit && InputUnit == n - 1 && n != 1) --InputUnit;
    // The highlight keeps its unit when one before it goes, like the entry unit.
    if (index < SelectedUnit)
        --SelectedUnit;
    else if (index == SelectedUnit && SelectedUnit == n - 1 && n != 1) --SelectedUnit;
    UnitItems.erase(UnitItems.begin() + index);
}

bool TCategory::IsTemperature() const {
    return Name == kTemperature;
}

Extended TCategory::ConvertTo(int index) const {
    const TUnit& from = UnitAt(InputUnit);
    const TUnit& to = UnitAt(index);
    if (IsTemperature()) {
        const char f = scaleOf(from.Symbol);
        const char t = scaleOf(to.Symbol);
        if (f == 0 || t == 0) return 1.0L;
        return convertTemperature(f, t, Value);
    }
    return xDiv(xMul(from.Factor, Value), to.Factor);
}

void TCategory::SetDefaultUnit(int index) {
    if (index == -1) {
        DefaultUnit = -1;
        return;
    }
    const Extended divisor = UnitAt(index).Factor;
    // All quotients first: a fault in any of them leaves every factor as it was.
    std::vector<Extended> factors(UnitItems.size());
    for (std::size_t i = 0; i < UnitItems.size(); ++i)
        factors[i] = static_cast<int>(i) == index ? 1.0L : xDiv(UnitItems[i]->Factor, divisor);
    for (std::size_t i = 0; i < UnitItems.size(); ++i) UnitItems[i]->Factor = factors[i];
    DefaultUnit = index;
}

void TCategory::WriteTo(PackageWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteListBegin();
    for (const auto& unit : UnitItems) unit->WriteTo(writer);
    writer.WriteListEnd();
    writer.WriteExtended(Value);
    writer.WriteInteger(DefaultUnit);
    writer.WriteInteger(InputUnit);
    writer.WriteInteger(SelectedUnit);
    writer.WriteBoolean(Custom);
}

void TCategory::ReadFrom(PackageReader& reader) {
    reader.ReadString(Name);
    reader.ReadListBegin();
    // The format gives no count. The list starts with the room the previous category needed
    // (categories of a package are much alike), and grows by doubling beyond it; never with
    // more than the rest of this file can hold, a unit taking 8 bytes at the least (two empty
    // strings, an 8-bit factor, two flags).
    constexpr std::uint64_t kSmallestUnit = 8;
    thread_local std::size_t t_lastCount = 0;
    const auto room = static_cast<std::size_t>(
        std::min<std::uint64_t>(t_lastCount, reader.BytesLeft() / kSmallestUnit));
    if (UnitItems.capacity() < room) UnitItems.reserve(room);
    // Units the category holds already are read into again, their strings' room with them.
    std::size_t count = 0;
    const std::uint64_t first = reader.Position();
    while (!reader.EndOfList()) {
        if (count == UnitItems.size() && count == UnitItems.capacity() && count >= 64) {
            // Full: room for as many more as the rest of the file holds at the size of the
            // units read so far, at most twice as much. A long list then ends in a room that
            // fits it, not one that doubled past it (100,000 units: 0.2 MB less at the peak).
            const std::uint64_t each =
                std::max<std::uint64_t>((reader.Position() - first) / count, kSmallestUnit);
            const std::uint64_t more = reader.BytesLeft() / each + 1;
            UnitItems.reserve(count +
                              static_cast<std::size_t>(std::min<std::uint64_t>(more, count)));
        }
        // `new TUnit`, not make_unique: the members' own initialisers suffice, and zeroing
        // the whole object first costs more than reading it.
        if (count == UnitItems.size()) UnitItems.push_back(std::unique_ptr<TUnit>(new TUnit));
        UnitItems[count++]->ReadFrom(reader);
    }
    UnitItems.resize(count); // the units not needed any more
    t_lastCount = count;
    reader.ReadListEnd();
    Value = reader.ReadExtended();
    DefaultUnit = reader.ReadInteger();
    InputUnit = reader.ReadInteger();
    SelectedUnit = reader.ReadInteger();
    Custom = reader.ReadBoolean();
}

// ---- TCategories

TCategories::~TCategories() = default;

TCategory& TCategories::CategoryAt(int index) {
    return const_cast<TCategory&>(std::as_const(*this).CategoryAt(index));
}

const TCategory& TCategories::CategoryAt(int index) const {
    if (index < 0 || index >= Count())
        throw Exception(std::to_string(index) + " Out of Range 0-" + std::to_string(Count()));
    return *Items[static_cast<std::size_t>(index)];
}

int TCategories::Count() const { return static_cast<int>(Items.size()); }

bool TCategories::HasCustomUnits() const {
    for (const auto& category : Items)
        for (const auto& unit : category->UnitItems)
            if (unit->Custom) return true;
    return false;
}

void TCategories::AddCategory(const std::string& name) {
    for (const auto& category : Items)
        if (category->Name == name) throw eNameError(name + " already exists.");
    auto category = std::make_unique<TCategory>();
    category->Name = name;
    category->Custom = true;
    Items.push_back(std::move(category));
}

void TCategories::DeleteCategory(int index) {
    CategoryAt(index);
    Items.erase(Items.begin() + index);
}

void TCategories::Clear() { Items.clear(); }

void TCategories::WriteTo(PackageWriter& writer) const {
    writer.WriteBoolean(Active);
    writer.WriteString(PackageName);
    writer.WriteListBegin();
    for (const auto& category : Items) category->WriteTo(writer);
    writer.WriteListEnd();
}

void TCategories::ReadFrom(PackageReader& reader) {
    std::vector<std::unique_ptr<TCategory>> spare = std::move(Items);
    Items.clear();
    readFrom(reader, spare);
}

void TCategories::readHeader(PackageReader& reader) {
    Active = reader.ReadBoolean();
    PackageName = reader.ReadString();
}

void TCategories::readFrom(PackageReader& reader, std::vector<std::unique_ptr<TCategory>>& spare) {
    std::size_t reused = 0;
    readHeader(reader);
    reader.ReadListBegin();
    // Gathered like the units of a category (see TCategory::ReadFrom). A category that fails
    // half-way is dropped with its units; those read completely stay.
    thread_local std::vector<std::unique_ptr<TCategory>> gathered;
    gathered.clear();
    const auto keepGathered = [this] {
        Items.reserve(Items.size() + gathered.size());
        for (auto& category : gathered) Items.push_back(std::move(category));
        gathered.clear();
    };
    try {
        while (!reader.EndOfList()) {
            std::unique_ptr<TCategory> category = reused < spare.size()
                                                      ? std::move(spare[reused++])
                                                      : std::make_unique<TCategory>();
            category->ReadFrom(reader);
            gathered.push_back(std::move(category));
        }
    } catch (...) {
        keepGathered();
        throw;
    }
    keepGathered();
    reader.ReadListEnd();
}

void TCategories::LoadFromFile(const std::string& fileName) {
    // Emptied before the file is opened, also when opening fails. The categories of the
    // package loaded before are read into again rather than destroyed and made anew.
    std::vector<std::unique_ptr<TCategory>> spare = std::move(Items);
    Items.clear();
    ReadPackageFile(fileName, [&](PackageReader& reader) { readFrom(reader, spare); });
}

void TCategories::LoadHeaderFromFile(const std::string& fileName) {
    // The flag and a caption of the short form come in one read.
    constexpr std::size_t kHeaderReadSize = 512;
    ReadPackageFile(fileName, [this](PackageReader& reader) { readHeader(reader); },
                    kHeaderReadSize);
}

void TCategories::SaveToFile(const std::string& fileName) const {
    WritePackageFile(fileName, [this](PackageWriter& writer) { WriteTo(writer); });
}

} // namespace quantix
