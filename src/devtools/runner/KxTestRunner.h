#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <typeindex>

#include "core/Core.h"
#include "engine/routines/Routine.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Testrunner {

/// A failure of the runner's own rules, as an argument that is missing.
class KxInvalidTestOperationException : public InvalidOperationException {
public:
    template <class... Args>
    explicit KxInvalidTestOperationException(std::string_view format, const Args&... arguments)
        : InvalidOperationException(Format(format, arguments...)) {}
    /// The texts joined with spaces.
    explicit KxInvalidTestOperationException(const List<std::string>& texts);
};

/// A C++ type, by identity and by name.
struct KxType {
    std::type_index Index;
    std::string Name;

    template <class T>
    static KxType Of() {
        return {typeid(T), Sdk::ShortTypeName(typeid(T))};
    }
    bool operator==(const KxType& other) const { return Index == other.Index; }
};

/// Marks a method of a test class as a test, once for each time it is placed.
struct KxTestAttribute {
    std::string Author{};
    std::string Description{};
    /// The class under test; `Object` ties the test to none.
    KxType TestOf = KxType::Of<Object>();
    /// What a test may return: a routine, run over frames, unless the attribute allows more.
    List<KxType> AllowedReturnTypes{KxType::Of<Engine::Routine>()};
};

/// A public method of a test class, as the runner sees it.
struct KxMethodInfo {
    std::string Name;
    KxType ReturnType;
    /// Empty for a method that is no test.
    List<KxTestAttribute> Attributes;
    /// A routine when the method returns one, and none for anything else it returns.
    std::function<Engine::Routine(void* instance)> Invoke;

    template <class T, class R>
    KxMethodInfo(std::string name, R (T::*method)(), List<KxTestAttribute> attributes = {})
        : Name(std::move(name)),
          ReturnType(KxType::Of<R>()),
          Attributes(std::move(attributes)),
          Invoke([method](void* instance) -> Engine::Routine {
              if constexpr (std::is_same_v<R, Engine::Routine>) {
                  return (static_cast<T*>(instance)->*method)();
              } else {
                  (static_cast<T*>(instance)->*method)();
                  return {};
              }
          }) {}
};

/// A class that may hold tests: its name, its parameterless constructor and its public methods in their order.
struct KxTypeInfo {
    std::string Name{};
    std::function<std::shared_ptr<void>()> Create{};
    List<KxMethodInfo> Methods{};

    ///     KxTypeInfo::Of<ShopTests>({{"Sells", &ShopTests::Sells, {KxTestAttribute{}}}})
    template <class T>
    static KxTypeInfo Of(List<KxMethodInfo> methods) {
        return {Sdk::ShortTypeName(typeid(T)), [] { return std::make_shared<T>(); }, std::move(methods)};
    }
};

/// The test classes of one part of the code, in the order they were registered.
using KxModule = List<KxTypeInfo>;

/// The game's own test classes. A registration at namespace scope adds one:
///     const KxTestClass s_shopTests{KxTypeInfo::Of<ShopTests>({...})};
KxModule& ExecutingModule();
struct KxTestClass {
    explicit KxTestClass(KxTypeInfo type) { ExecutingModule().Add(std::move(type)); }
};

/// One test: a marked method. The runner's thread waits for it while the main thread runs it, or runs it itself.
class KxFixtureMethod final : public std::enable_shared_from_this<KxFixtureMethod> {
public:
    using Queue = std::function<void(std::function<Engine::Routine()>)>;

    explicit KxFixtureMethod(const KxMethodInfo* method) : Method(method) {}

    const KxMethodInfo* const Method;

    /// Runs the method on `classInstance` and returns once it has ended, or the run is stopped. In frame mode its
    /// routine goes to `queue`, whose caller steps it over frames, and the end is seen at the next of the looks made
    /// once a second.
    void Run(std::shared_ptr<void> classInstance, bool isUnitTest, const Queue& queue, std::stop_token stop = {});
    /// What its last run ended with; null when it passed.
    std::exception_ptr Failure() const;

    void OnSuccess();
    void OnError(std::exception_ptr failure);

private:
    void RunMethod(bool isUnitTest, const Queue& queue, std::stop_token stop);
    static Engine::Routine RunIterator(std::shared_ptr<KxFixtureMethod> self);
    void RunUnitTest();
    /// False when calling the method failed; the failure has gone to `OnError` then.
    bool Call(Engine::Routine& test);
    Engine::Routine RunThrowingIterator(Engine::Routine test);

    mutable std::mutex _mutex;
    /// Wakes the runner's thread only when the run is stopped.
    std::condition_variable_any _stopped;
    bool _isRunning = false;
    std::exception_ptr _exceptionDuringInvoke;
    std::shared_ptr<void> _classInstance;
};

/// The tests of one class, which run in order on one object of it.
struct KxFixtureClass {
    const KxTypeInfo* ClassType = nullptr;
    List<std::shared_ptr<KxFixtureMethod>> Methods{};

    void RunMethods(bool isUnitTest, const KxFixtureMethod::Queue& queue = {}, std::stop_token stop = {}) const;
};

/// Finds the tests of some classes and runs them one after another, logging how each ended.
class KxTestRunner {
public:
    List<KxTypeInfo> HandledTypes;
    /// Steps each test on the runner's thread, without frames.
    bool IsUnitTest = false;

    explicit KxTestRunner(List<KxTypeInfo> types) : HandledTypes(std::move(types)) {}
    static std::shared_ptr<KxTestRunner> ExecutingAssemblyClasses();

    /// The classes with marked methods, in order. Throws for a marked method whose return type its mark does not allow.
    List<KxFixtureClass> GetClassList() const;

    /// On the runner's thread. In frame mode the tests' routines go to `queue`.
    void Start(const KxFixtureMethod::Queue& queue = {}, std::stop_token stop = {}) const;
};

}  // namespace Kestrix::Testrunner
