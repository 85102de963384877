// How a committed change must survive: Normal changes survive the process being killed; Full
// changes also survive the machine losing power (the commit reaches the disk before write()
// returns). A batch commits as durably as the most durable change in it.
#pragma once

enum class Durability { Normal, Full };

constexpr Durability strongest(Durability a, Durability b) { return a == Durability::Full ? a : b; }
