#pragma once
class FbConexion;

// Demo data of the Mahou San Miguel and Estrella Galicia exchanges: part
// numbers of the Mahou articles (the five the maker's files name by their
// old codes among them), supplier references of the Estrella Galicia
// articles, the Mahou supplier the sample delivery-note files come from, a
// return cause of type "BC", the on-behalf series and company of operator
// 5, references and pallets of the notes of that series, and the notes
// modified after their last sending.
namespace SembradoMahou {
void sembrar(FbConexion &c);
}
