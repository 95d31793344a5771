#pragma once

#include <condition_variable>
#include <mutex>
#include <stop_token>

#include "core/Core.h"
#include "engine/routines/Routine.h"
#include "runtime/ShortTypeName.h"

namespace Kestrix::Testrunner {

/// One test: a routine of a test class. The runner's thread waits for it while the main thread runs it.
class KxFixtureMethod final : public std::enable_shared_from_this<KxFixtureMethod> {
public:
    using Instance = std::shared_ptr<void>;
    using Method = std::function<Engine::Routine(void* instance)>;
    using Queue = std::function<void(std::function<Engine::Routine()>)>;

    KxFixtureMethod(std::string name, Method method) : Name(std::move(name)), _method(std::move(method)) {}

    const std::string Name;

    /// Hands the test to `queue` and waits for its end. Without a queue it is stepped here, and waits for nothing.
    void Run(Instance classInstance, const Queue& queue, std::stop_token stop);
    /// What its last run ended with; null when it passed.
    std::exception_ptr Failure() const;

private:
    Engine::Routine RunIterator(Instance classInstance, std::shared_ptr<KxFixtureMethod> keepAlive);

    Method _method;

    mutable std::mutex _mutex;
    std::condition_variable_any _ended;
    bool _isRunning = false;
    std::exception_ptr _exceptionDuringInvoke;
};

/// The tests of one class, which run in order on one object of it.
struct KxFixtureClass {
    std::string Name{};
    std::function<KxFixtureMethod::Instance()> Create{};
    List<std::shared_ptr<KxFixtureMethod>> Methods{};

    ///     KxFixtureClass::Of<ShopTests>({{"Sells", &ShopTests::Sells}})
    template <class T>
    static KxFixtureClass Of(std::initializer_list<std::pair<std::string, Engine::Routine (T::*)()>> tests) {
        KxFixtureClass fixture{std::string(Sdk::ShortTypeName(typeid(T))), [] { return std::make_shared<T>(); }};
        for (const auto& test : tests) {
            const auto call = [method = test.second](void* instance) { return (static_cast<T*>(instance)->*method)(); };
            fixture.Methods.Add(std::make_shared<KxFixtureMethod>(test.first, call));
        }
        return fixture;
    }
};

/// Runs tests inside the running game, one after another, and logs how each ended.
struct KxTestRunner {
    List<KxFixtureClass> Fixtures{};
    /// Where the tests' routines go. Without one they are unit tests, stepped on the calling thread.
    KxFixtureMethod::Queue Queue{};

    /// Returns when all have ended, or it is told to stop.
    void Start(std::stop_token stop = {}) const;
};

}  // namespace Kestrix::Testrunner
