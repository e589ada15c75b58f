#pragma once

// The allocations that this thread has made with operator new, which this program counts.
long allocationsSoFar();
