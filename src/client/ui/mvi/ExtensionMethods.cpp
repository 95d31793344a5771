/*
 * Reads a member of a value whose type is known only at run time. A failure becomes one exception
 * that names the type and the member and lists the chain of causes.
 */
#include "client/ui/mvi/ExtensionMethods.h"

namespace ExtensionMethods {
namespace {

/// A line for the error and for each of its inner errors.
std::string Report(const std::exception_ptr& failure) {
    // Ends the recursion at the innermost error.
    if (!failure) return "";
    // An `exception_ptr` can be examined only by rethrowing it. `Exception` is caught first
    // because it has an inner error to follow.
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return Format("- {0}\n{1}", error.Message(), Report(error.Inner()));
    } catch (const std::exception& error) {
        return Format("- {0}\n", error.what());
    }
}

}  // namespace

Value GetValue(const MemberInfo& memberInfo, const Value& target) {
    // Tested outside the `try`, so this exception is not wrapped as a failed read.
    if (target.IsNull()) {
        const std::string declaring = memberInfo.DeclaringType ? memberInfo.DeclaringType->FullName() : "a collection";
        throw ArgumentNullException(Format("Member info is for member {0} of {1}", memberInfo.Name, declaring));
    }
    try {
        return target.Read(memberInfo);
    } catch (const std::exception&) {
        throw Exception(Format("Getting value for {0} field {1} failed. Inner exception messages: \n{2}",
                               target.TypeName(), memberInfo.Name, Report(std::current_exception())));
    }
}

}  // namespace ExtensionMethods
