#pragma once

#include "engine/scene/Instantiate.h"

namespace Velmora::Combat {

/// Leaves the first `count` of `rows` active and the rest inactive, copying `original` into `parent` when there are too
/// few.
template <class Row>
void ShowRows(List<Handle<Row>>& rows, int count, const Handle<Row>& original, Engine::SceneObject& parent) {
    while (rows.Count() < count) rows.Add(Engine::Instantiate(original, &parent));
    for (int i = 0; i < rows.Count(); ++i) rows[i]->Owner().SetActive(i < count);
}

}  // namespace Velmora::Combat
