// The display names of pets 1..90: content texts, two upper-case lines each.
#pragma once

/// The name of pet `id` ("FIRST\nSECOND"), or nullptr outside 1..90.
const char* petDisplayName(int id);
