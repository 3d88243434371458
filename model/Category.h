#pragma once

#include "model/ShortString.h"
#include "platform/Exception.h"
#include "platform/Extended.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quantix {

class PackageWriter;
class PackageReader;

// Duplicate unit symbol or category name.
class eNameError : public Exception {
    using Exception::Exception;
};

// One unit of measure. Strings are Windows-1252 bytes, as stored in package files; up to 15
// bytes each are held in the unit itself, which takes 64 bytes.
class TUnit {
public:
    ShortString Symbol;
    ShortString Name;
    Extended Factor = 0;
    bool Custom = false;
    bool Hidden = false;

    void WriteTo(PackageWriter& writer) const;
    void ReadFrom(PackageReader& reader);

    // From the unit pool in Category.cpp.
    static void* operator new(std::size_t size);
    static void operator delete(void* unit, std::size_t size) noexcept;
};

static_assert(sizeof(TUnit) <= 64, "a unit fits in a cache line");

// A kind of quantity with its units. Index fields are not validated when set; a bad one
// fails only when used through UnitAt.
class TCategory {
public:
    std::string Name;
    std::vector<std::unique_ptr<TUnit>> UnitItems;
    std::int32_t DefaultUnit = 0;
    std::int32_t SelectedUnit = 0;
    bool Custom = false;
    std::int32_t InputUnit = 0;
    Extended Value = 1.0L;

    TCategory() = default;
    virtual ~TCategory();
    TCategory(const TCategory&) = delete;
    TCategory& operator=(const TCategory&) = delete;

    TUnit& UnitAt(int index);             // EListError outside 0..UnitCount-1
    const TUnit& UnitAt(int index) const;
    int UnitCount() const;
    int VisibleUnitCount() const;
    void AddUnit(const std::string& symbol, const std::string& name, Extended factor);
    // AddUnit without its look for the symbol among the units, for a caller adding many units
    // that keeps its own index of the symbols taken.
    void AppendUnit(std::string symbol, std::string name, Extended factor);
    void DeleteUnit(int index);
    Extended ConvertTo(int index) const;  // Value (in InputUnit) expressed in unit index
    void SetDefaultUnit(int index);       // -1 allowed
    // Named exactly "Temperature": converted by fixed formulas, and the window offers no
    // new or deleted units in it.
    bool IsTemperature() const;

    void WriteTo(PackageWriter& writer) const;
    void ReadFrom(PackageReader& reader);
};

// The package in use: an ordered list of categories with a caption.
class TCategories {
public:
    bool Active = false;
    std::string PackageName;
    std::vector<std::unique_ptr<TCategory>> Items;

    TCategories() = default;
    virtual ~TCategories();
    TCategories(const TCategories&) = delete;
    TCategories& operator=(const TCategories&) = delete;

    TCategory& CategoryAt(int index);     // Exception "<i> Out of Range 0-<Count>"
    const TCategory& CategoryAt(int index) const;
    int Count() const;
    bool HasCustomUnits() const;
    void AddCategory(const std::string& name);
    void DeleteCategory(int index);
    void Clear();                         // deletes every category

    // Package file operations; see PackageStream.h for the format and errors. A save replaces
    // the file only once the whole package is on disk; a failed save leaves it as it was.
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;
    // Active and PackageName alone, the values a package file begins with: what start-up
    // needs of a package it does not load. The rest of the file is not read, so damage
    // further on goes unnoticed; the categories are left as they are.
    void LoadHeaderFromFile(const std::string& fileName);

    // The whole package as one stream of values: Active, PackageName, the category list.
    // ReadFrom empties the catalogue first; a category read only in part is dropped.
    void WriteTo(PackageWriter& writer) const;
    void ReadFrom(PackageReader& reader);

private:
    void readHeader(PackageReader& reader);
    // ReadFrom, reading into the categories of `spare` (the previous package's) before it
    // makes new ones.
    void readFrom(PackageReader& reader, std::vector<std::unique_ptr<TCategory>>& spare);
};

} // namespace quantix
