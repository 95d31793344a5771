#pragma once

namespace Testing {

/// What this process holds in memory now, in MiB.
double ResidentMebibytes();
/// The most that it held since the last `ResetPeakResident`, or since it began.
double PeakResidentMebibytes();
void ResetPeakResident();

}  // namespace Testing
