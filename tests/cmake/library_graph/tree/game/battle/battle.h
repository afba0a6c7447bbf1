/*
 * Declares Battle and brings in Base for those who include it.
 */
#pragma once
#include "engine/base/base.h"

int Battle();
