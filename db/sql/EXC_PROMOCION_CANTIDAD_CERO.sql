/* A proportional promoted article whose trigger quantity is 0 cannot share
   out gifts: the sale is refused naming the promotion and the article, so
   the promotion can be put right. */
CREATE OR ALTER EXCEPTION EXC_PROMOCION_CANTIDAD_CERO
'La promoción @1 tiene el artículo @2 con cantidad 0: corrija la cantidad de ese artículo en la promoción.'
