#pragma once

#include "engine/ui/graphics/Image.h"
#include "game/assets/holders/AssetHolderBundle.h"
#include "game/assets/holders/IconData.h"

namespace Velmora {

/// A table of entries by id. Besides the authored ones, each picture that fits its patterns is an entry.
template <class T, class Entry>
class DataHolderAssetBundle : public AssetHolderBundle<T> {
public:
    static void Describe(TypeBuilder<DataHolderAssetBundle>& type) {
        type.template Base<AssetHolderBundle<T>>()
            .Field("_data", &DataHolderAssetBundle::_data)
            .Field("_missingData", &DataHolderAssetBundle::_missingData)
            .Field("Pictures", &DataHolderAssetBundle::_pictures)
            .Field("Backdrops", &DataHolderAssetBundle::_backdrops);
    }

    const List<Entry>& Data() const { return _data; }
    bool Exists(std::string_view id) const { return _positions.Contains(id); }
    /// The first entry with that id, else the table's stand-in.
    const Entry& Get(std::string_view id) const { return Exists(id) ? _data[_positions.At(id)] : _missingData; }
    const Entry& operator[](std::string_view id) const { return Get(id); }

    void OnLoaded() override {
        const PicturePatterns pictures{_pictures}, backdrops{_backdrops};
        for (int i = 0; i < _data.Count(); ++i) {
            // Positions stay valid when the list grows below. Of entries with the same id the
            // first is kept, and one without an id cannot be looked up.
            if (!_data[i].Id.empty()) _positions.TryAdd(_data[i].Id, i);
        }
        for (const std::string& id : pictures.Ids()) {
            // The count is read before the entry is appended: after three authored entries the
            // first new picture gets position 3. A picture whose id is taken adds nothing.
            if (_positions.TryAdd(id, _data.Count())) _data.emplace_back().Id = id;
        }
        // Comes last, so that the entries just appended get their sprites too.
        for (Entry& entry : _data) {
            pictures.Fill(entry.Icon, entry.Id);
            entry.FillBackdrop(backdrops);
        }
    }

private:
    List<Entry> _data;
    // Not part of _data, so OnLoaded does not fill it from the patterns.
    Entry _missingData;
    List<std::string> _pictures;
    List<std::string> _backdrops;
    OrderedMap<std::string, int> _positions;
};

template <class T, class Entry = BaseIconData>
class IconHolderAssetBundle : public DataHolderAssetBundle<T, Entry> {
public:
    static void Describe(TypeBuilder<IconHolderAssetBundle>& type) {
        type.template Base<DataHolderAssetBundle<T, Entry>>();
    }

    /// As soon as the table is there, and if the image still is.
    static void AsyncSetIcon(const Handle<Engine::Image>& image, const std::string& id) {
        // Image and id are captured by value, because the callback may outlive the caller's own.
        T::Async([image, id](const Shared<T>& table) { table->SetIcon(image, id); });
    }

    virtual void SetIcon(const Handle<Engine::Image>& image, const std::string& id) const {
        if (image) image->SetSprite(this->Get(id).Icon);
    }
};

}  // namespace Velmora
