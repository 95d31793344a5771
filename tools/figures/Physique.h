#pragma once

#include "modelkit/Model.h"
#include "modelkit/Script.h"

namespace Figures {

/// How a body differs from the standard one, on which every part is modelled.
struct Physique {
    float Height = 1.8f;
    float Shoulders = 1, Waist = 1, Hips = 1, Limbs = 1, Head = 1;  ///< factors
    float Bust = 0, Belly = 0, Stoop = 0;                           ///< metres forward

    /// Takes over the measures that a statement gives.
    void Read(const ModelKit::Statement& statement);
    float Scale() const { return Height / 1.8f; }
};

/// Reshapes a mesh to a physique and binds it to a skeleton of the same proportions. The tag of a face, up to
/// any dot, says what it follows: Head, Eyes, Body, Skirt, Arm, Hand, Leg or Foot.
ModelKit::Model Rig(ModelKit::Mesh mesh, const Physique& physique, const ModelKit::Statement& where);

}  // namespace Figures
