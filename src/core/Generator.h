#pragma once

#include <coroutine>
#include <exception>
#include <utility>

inline namespace Core {

/// A lazy sequence that its consumer steps by hand; nothing runs before the first `Next`. An exception leaves through
/// `Next` and ends the sequence. The coroutine outlives its call, so it takes its arguments by value.
template <class T>
class [[nodiscard]] Generator {
public:
    struct promise_type {
        T Current{};
        std::exception_ptr Error;

        Generator get_return_object() { return Generator(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            Current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };

    Generator() = default;
    Generator(Generator&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Generator& operator=(Generator other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Generator() {
        if (_frame) _frame.destroy();
    }

    /// Runs up to the next yield; false when the sequence has ended instead.
    bool Next() {
        if (!_frame || _frame.done()) return false;
        _frame.resume();
        if (_frame.promise().Error) std::rethrow_exception(std::exchange(_frame.promise().Error, nullptr));
        return !_frame.done();
    }

    /// What was yielded last. Valid after `Next` has returned true.
    const T& Current() const { return _frame.promise().Current; }

    void RunToEnd() {
        while (Next()) {
        }
    }

    struct Iterator {
        Generator* Source;
        bool HasValue;

        const T& operator*() const { return Source->Current(); }
        void operator++() { HasValue = Source->Next(); }
        bool operator==(std::nullptr_t) const { return !HasValue; }
    };
    Iterator begin() { return {this, Next()}; }
    std::nullptr_t end() { return nullptr; }

private:
    using Frame = std::coroutine_handle<promise_type>;

    explicit Generator(Frame frame) : _frame(frame) {}

    Frame _frame;
};

}  // namespace Core
