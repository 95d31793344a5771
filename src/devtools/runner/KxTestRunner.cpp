/*
 * Collects the marked methods of registered classes and runs them one at a time, logging each
 * result. Start builds the whole list first, then each class makes one object and passes it to its
 * methods in order. A test is either stepped to its end on the calling thread or handed to a queue
 * while the caller waits. Both ways end in OnError, which stores the outcome and clears the
 * running flag under the mutex that the waiting thread also takes.
 */
#include "devtools/runner/KxTestRunner.h"

#include "core/logging/Console.h"
#include "core/text/Strings.h"
#include "devtools/runner/KxTestRunnerUtils.h"

namespace Kestrix::Testrunner {

using Engine::Routine;

namespace {

constexpr std::chrono::milliseconds c_lookInterval{1000};

}  // namespace

KxInvalidTestOperationException::KxInvalidTestOperationException(const List<std::string>& texts)
    : InvalidOperationException(Strings::Join(texts, " ")) {}

KxModule& ExecutingModule() {
    // Made on first use, so registrations at namespace scope work in whatever order the source
    // files are initialized.
    static KxModule s_module;
    return s_module;
}

// One test

void KxFixtureMethod::Run(std::shared_ptr<void> classInstance, bool isUnitTest, const Queue& queue,
                          std::stop_token stop) {
    if (!classInstance) throw KxInvalidTestOperationException("Argument 'classInstance' cannot be null!");
    if (!Method) throw KxInvalidTestOperationException("Parameter 'Method' cannot be null!");
    _classInstance = std::move(classInstance);
    RunMethod(isUnitTest, queue, stop);
}

void KxFixtureMethod::RunMethod(bool isUnitTest, const Queue& queue, std::stop_token stop) {
    {
        // The flag is set before the test is handed over, or a quick end could be overwritten and
        // the wait would last until a stop. The lock is released first because OnError takes the
        // same mutex, and in unit mode it does so on this thread.
        const std::scoped_lock lock(_mutex);
        _isRunning = true;
    }
    if (isUnitTest) {
        RunUnitTest();
    } else {
        // The shared pointer keeps this object alive for a routine still in the queue after a
        // stopped run has returned. It requires that the object is owned by a shared_ptr, as
        // GetClassList sees to.
        queue([self = shared_from_this()] { return RunIterator(self); });
    }
    // The runner looks whether its test has ended right away and then once a second, until the run is stopped.
    std::unique_lock lock(_mutex);
    while (_isRunning && !stop.stop_requested()) _stopped.wait_for(lock, stop, c_lookInterval, [] { return false; });
}

bool KxFixtureMethod::Call(Routine& test) {
    try {
        // A method that returns something other than a routine has run in full here, so its
        // exceptions are caught below. Failures in a routine's later steps arrive through
        // RunThrowingIterator instead.
        test = Method->Invoke(_classInstance.get());
        return true;
    } catch (...) {
        OnError(std::current_exception());
        return false;
    }
}

Routine KxFixtureMethod::RunThrowingIterator(Routine test) {
    const auto self = shared_from_this();
    return KxTestRunnerUtils::RunThrowingIterator(
        std::move(test), [self] { self->OnSuccess(); },
        [self](std::exception_ptr failure) { self->OnError(std::move(failure)); });
}

// Takes the pointer by value so that the suspended routine owns it. The test method is called in
// here, on the thread that steps the queue, not on the runner's.
Routine KxFixtureMethod::RunIterator(std::shared_ptr<KxFixtureMethod> self) {
    Routine test;
    // The failure is already recorded and the flag cleared, so the waiting thread needs nothing
    // more.
    if (!self->Call(test)) co_return;
    co_await self->RunThrowingIterator(std::move(test));
}

void KxFixtureMethod::RunUnitTest() {
    Routine test;
    if (!Call(test)) return;
    // Steps follow each other without a pause, so a test that needs real frames to pass belongs in
    // frame mode.
    Routine wrapper = RunThrowingIterator(std::move(test));
    while (wrapper.Step()) continue;
}

void KxFixtureMethod::OnSuccess() {
    // A null failure means success; this also clears what an earlier run left behind.
    OnError(nullptr);
}

void KxFixtureMethod::OnError(std::exception_ptr failure) {
    // Outcome and flag change under one lock, so whoever sees the test ended also sees its
    // failure.
    const std::scoped_lock lock(_mutex);
    _exceptionDuringInvoke = std::move(failure);
    _isRunning = false;
}

std::exception_ptr KxFixtureMethod::Failure() const {
    const std::scoped_lock lock(_mutex);
    return _exceptionDuringInvoke;
}

// The tests of a class

void KxFixtureClass::RunMethods(bool isUnitTest, const KxFixtureMethod::Queue& queue, std::stop_token stop) const {
    if (!ClassType) throw KxInvalidTestOperationException("Parameter 'ClassType' cannot be null!");
    // One object serves all the methods, so what a test leaves in its fields is there for the
    // next.
    const std::shared_ptr<void> instance = ClassType->Create();
    for (const auto& method : Methods) {
        method->Run(instance, isUnitTest, queue, stop);
        // Comes before the result is logged, because a test cut short has no failure stored and
        // would count as passed.
        if (stop.stop_requested()) return;
        const std::string test = ClassType->Name + "." + method->Method->Name;
        // A failure is only logged; the remaining methods still run.
        if (const std::exception_ptr failure = method->Failure()) {
            Console::LogWarning(Format("FAILED {0}: {1}", test, ErrorText(failure)));
        } else {
            Console::Log("PASSED " + test);
        }
    }
}

// A run

std::shared_ptr<KxTestRunner> KxTestRunner::ExecutingAssemblyClasses() {
    return std::make_shared<KxTestRunner>(ExecutingModule());
}

List<KxFixtureClass> KxTestRunner::GetClassList() const {
    List<KxFixtureClass> fixtures;
    for (const KxTypeInfo& type : HandledTypes) {
        // Points into HandledTypes, as the methods do, so the runner must outlive the fixtures and
        // its list must not change meanwhile.
        KxFixtureClass fixture{.ClassType = &type};
        for (const KxMethodInfo& method : type.Methods) {
            // One entry per mark: a method marked twice is checked twice and runs twice.
            for (const KxTestAttribute& attribute : method.Attributes) {
                // With the default mark, a method returning void is refused, because only a
                // routine is allowed.
                if (!attribute.AllowedReturnTypes.Contains(method.ReturnType)) {
                    const List<std::string> allowed = attribute.AllowedReturnTypes.Select(
                        [](const KxType& allowedType) { return "'" + allowedType.Name + "'"; });
                    throw NotSupportedException(
                        Format("Property '{0}.{1}' has return type that is not supported: '{2}"
                               "'. Allowed return types for TestRunnerAttribute: {3}",
                               type.Name, method.Name, method.ReturnType.Name, Strings::Join(allowed, ",")));
                }
                fixture.Methods.Add(std::make_shared<KxFixtureMethod>(&method));
            }
        }
        // Classes without tests are left out, so no object of them is ever made by a run.
        if (!fixture.Methods.empty()) fixtures.Add(std::move(fixture));
    }
    return fixtures;
}

void KxTestRunner::Start(const KxFixtureMethod::Queue& queue, std::stop_token stop) const {
    // The list is complete before the first test starts, so a return type that is not allowed
    // stops the run before anything has run.
    for (const KxFixtureClass& fixture : GetClassList()) {
        fixture.RunMethods(IsUnitTest, queue, stop);
        // Keeps the next class from being constructed after a stop.
        if (stop.stop_requested()) return;
    }
}

}  // namespace Kestrix::Testrunner
