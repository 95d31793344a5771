#pragma once

#include "core/Core.h"
#include "core/logging/Console.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scenes.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Testrunner::KxTestRunnerUtils {

/// Runs `routine`, yielding what it yields, then calls one of the two. Without a routine, that is an error.
Engine::Routine RunThrowingIterator(Engine::Routine routine, Action<> onSuccess, Action<std::exception_ptr> onError);
/// As `RunThrowingIterator`, with one handler that receives no failure on success. Nested routines run within the
/// routine's own steps.
Engine::Routine RunThrowingIteratorStack(Engine::Routine routine, Action<std::exception_ptr> onDone);

/// The start of a new random GUID in lower-case hexadecimal, with its hyphens.
std::string PseudoShortId(int length);

/// The T of the active object of that name, or of a new one. An object of that name without a T gets one.
template <class T>
Handle<T> CreateObjectIfRequired(const std::string& name) {
    const std::string component = Sdk::ShortTypeName(typeid(T));
    if (const Handle<Engine::SceneObject> found = Engine::Scenes::FindObject(name)) {
        Console::Log(Format("Scene object '{0}' with {1} exists, and need not be created", name, component));
        const Handle<T> existing = found->GetComponent<T>();
        return existing ? existing : found->AddComponent<T>();
    }
    Console::Log(Format("Creating scene object '{0}' with {1}", name, component));
    return Engine::SceneObject::Create(name)->AddComponent<T>();
}

}  // namespace Kestrix::Testrunner::KxTestRunnerUtils
