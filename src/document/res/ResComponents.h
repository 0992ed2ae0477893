#pragma once
// The choice of ternary and reciprocal components: what the composition writers offer (the
// results of one solution) and what the component choosers answer. Plain data, so that the
// writers stay without widgets and the window, the tests and the command line answer alike.

#include <QString>

#include <array>
#include <vector>

// One result offered as a component: its row in the result table and its name.
struct TComponentChoice {
  int row = 0;
  QString name;
};

struct TComponentsRequest {
  QString motherSolution;
  // In order: components 1, 2, 3 start as A, B, C (further ones are offered too); the
  // reciprocal chooser takes components 1 to 4.
  std::vector<TComponentChoice> components;
};

struct TTernaryComponentsAnswer {
  bool accepted = false;
  std::array<int, 3> rows{};  // the rows chosen for A, B and C
  bool divideBySum = false;
};

struct TReciprocalComponentsAnswer {
  bool accepted = false;
  std::array<double, 4> multiplicators{};
  // [axis: 0 X, 1 Y][member: 0, 1] of the pair chosen for the axis.
  std::array<std::array<int, 2>, 2> axisRows{};
  std::array<std::array<double, 2>, 2> axisMultiplicators{};
};
