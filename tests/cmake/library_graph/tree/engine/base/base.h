/*
 * Declares Base, which battle.cpp gets by way of battle.h.
 */
#pragma once
int Base();
