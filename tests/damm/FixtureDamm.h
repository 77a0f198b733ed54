#pragma once
// A small Damm distributor in March 2021, readable at a glance: two
// customers (one "MUÑOZ" with a six-digit postcode and no NIF, one national
// with a long name and e-mail), a bottle and a keg, and the notes that
// cover the layouts' cases: a sale at midnight of the first day, a sale of
// 2.5 units with a 5% discount, a gift, a promotion line, a return, a keg
// in litres, a zero quantity and a sale of 1 April (outside). Ids from
// 9001 up, clear of the stand-in's own data. Registry row 7 points at the
// manufacturer with the distributor code "1234567890ABC".
#include <QString>

namespace FixtureDamm {
constexpr int kFabricante = 9001;
void Cargar(const QString &rutaBd);
}
