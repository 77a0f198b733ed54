/* Mahou article codes that differ from the part numbers of our articles:
   the delivery-note import reads a code here first and looks up the part
   number it maps to (a code without a row is looked up as it is). */
CREATE TABLE MAHOU_EQUIVALENCIAS_ARTICULOS (
  CODIGOMAHOU VARCHAR(15) NOT NULL,
  PARTNUMBER  VARCHAR(25) NOT NULL,
  CONSTRAINT PKMAHOU_EQUIVALENCIAS_ARTICULOS PRIMARY KEY (CODIGOMAHOU)
)
