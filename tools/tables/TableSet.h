#pragma once

#include <map>

#include "core/types/Shape.h"
#include "model/content/ContentTable.h"
#include "service/content/IContentManager.h"
#include "tables/Sheets.h"

namespace Velmora::Model {
struct ShopConfigV2;
}

namespace Tables {

/// The content that the sheets describe, as the rules would see it, with the place where each row was written.
class TableSet final : public Lumo::Sdk::IContentManager {
public:
    /// A row that does not fit its table is reported and left out.
    TableSet(const Sheets& sheets, List<std::string>& problems);

    /// Of the table with this row class, as "Characters".
    List<Shared<Velmora::Model::IKepItem>> RowsOf(std::string_view table) const;
    /// For a row or a purchase step.
    const std::string& PlaceOf(const void* row) const { return _places.at(row); }

    /// Every content file by its path, as the service would deliver it.
    OrderedMap<std::string, Bytes> Pack() const;

    bool IsLoaded(std::string_view path) const override { return _contents.Contains(path); }
    bool ReleaseContent(std::string_view) override { return false; }

private:
    const Lumo::Sdk::Content& Find(std::string_view path, const std::type_info&) const override {
        return _contents.At(path);
    }

    void AddRow(const SourceRow& source);
    void AddPurchaseStep(const SourceRow& source);

    OrderedMap<std::string, Instance> _tables;
    Shared<Velmora::Model::ShopConfigV2> _shop;
    OrderedMap<std::string, Lumo::Sdk::Content> _contents;
    std::map<const void*, std::string> _places;
};

}  // namespace Tables
