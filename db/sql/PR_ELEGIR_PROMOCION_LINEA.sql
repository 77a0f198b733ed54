/* The promotion a sales line falls under, shared by the three matching
   procedures. It looks at the promoted-article rows of the line's article
   (their own copies of the promotion's flag, dates and customer), first
   those of the document's customer, then the generic ones; within each,
   an exact row (line quantity equal to the row's) wins over a proportional
   one (row quantity reached, or the whole line quantity a multiple of the
   whole row quantity). Where several rows of the same rank match, the
   newest promotion wins, then the newest row, so the same line always gets
   the same promotion. Validity is by day: the row is in force from the day
   of FECHA_INICIO to the day of FECHA_FIN, both included, written so that
   an index on (ARTICULO, CLIENTE, FECHA_FIN) leaves out what has expired:
   the end date is also bounded above by the last moment a date can hold,
   which changes no answer but lets the engine stop at the end of the
   generic rows of the article too (with an open range after CLIENTE IS
   NULL it reads every row of the article).
   PARABIERTA 1 looks at open promotions (type "A"), 0 at every other type.
   An open promotion made for a promotion group is given to the group's
   customers through their own copies; its original rows carry no customer
   and are not for everyone, so they are passed over.
   PROMOCION 0: the line falls under none. */
CREATE OR ALTER PROCEDURE PR_ELEGIR_PROMOCION_LINEA (
  PARARTICULO INTEGER,
  PARCLIENTE INTEGER,
  PARCANTIDAD DOUBLE PRECISION,
  PARFECHA DATE,
  PARABIERTA SMALLINT)
RETURNS (
  PROMOCION INTEGER,
  CANTIDADBASE DOUBLE PRECISION,
  PROPORCIONAL SMALLINT,
  DESCUENTOS SMALLINT,
  FILA INTEGER)
AS
DECLARE VARIABLE DIA DATE;
DECLARE VARIABLE DIASIGUIENTE DATE;
DECLARE VARIABLE TOPE DATE;
DECLARE VARIABLE ENTERA INTEGER;
DECLARE VARIABLE CLAVE INTEGER;
DECLARE VARIABLE PASADA SMALLINT;
BEGIN
  PROMOCION = 0;
  CANTIDADBASE = NULL;
  PROPORCIONAL = 0;
  DESCUENTOS = 0;
  FILA = NULL;
  IF (PARARTICULO IS NULL OR PARCANTIDAD IS NULL OR PARFECHA IS NULL) THEN
  BEGIN
    SUSPEND;
    EXIT;
  END
  DIA = F_STRIPTIME(PARFECHA);
  DIASIGUIENTE = DIA + 1;
  TOPE = '12/31/9999 23:59:59.9999';
  /* the multiple test works on whole numbers that fit an integer; past
     that only the plain comparison decides */
  ENTERA = NULL;
  IF (ABS(PARCANTIDAD) < 2000000000) THEN
    ENTERA = F_TRUNCATE(PARCANTIDAD);
  PASADA = 0;
  WHILE (PASADA < 2 AND PROMOCION = 0) DO
  BEGIN
    /* first the customer's own rows, then the generic ones */
    IF (PASADA = 0) THEN
      CLAVE = PARCLIENTE;
    ELSE
      CLAVE = NULL;
    IF (PASADA = 1 OR PARCLIENTE IS NOT NULL) THEN
      SELECT FIRST 1 R.PROMOCION, R.CANTIDAD, R.PROPORCIONAL_SN, COALESCE(P.PROMOCION_POR_DESCUENTOS_SN, 0),
             R.IDPROMOCIONESARTICULOS_PROM
        FROM PROMOCIONES_ARTICULOS_PROM R
        JOIN PROMOCIONES P ON P.IDPROMOCIONES = R.PROMOCION
       WHERE R.ARTICULO = :PARARTICULO
         AND R.CLIENTE IS NOT DISTINCT FROM :CLAVE
         AND R.FECHA_FIN >= :DIA
         AND R.FECHA_FIN <= :TOPE
         AND R.FECHA_INICIO < :DIASIGUIENTE
         AND R.PROMOCION_ACTIVA_SN = 1
         AND ((:PARABIERTA = 1 AND P.PROMOCION_TIPO = 'A'
               AND (:CLAVE IS NOT NULL OR COALESCE(P.GRUPO_PROMOCION, 0) < 1))
           OR (:PARABIERTA = 0 AND P.PROMOCION_TIPO IS DISTINCT FROM 'A'))
         AND ((R.PROPORCIONAL_SN = 0 AND R.CANTIDAD = :PARCANTIDAD)
           OR (R.PROPORCIONAL_SN = 1 AND (R.CANTIDAD <= :PARCANTIDAD
                                          OR (ABS(R.CANTIDAD) < 2000000000
                                              AND F_ISDIVISIBLEBY(:ENTERA, F_TRUNCATE(R.CANTIDAD)) = 1))))
       ORDER BY R.PROPORCIONAL_SN, R.PROMOCION DESC, R.IDPROMOCIONESARTICULOS_PROM DESC
        INTO :PROMOCION, :CANTIDADBASE, :PROPORCIONAL, :DESCUENTOS, :FILA;
    PASADA = PASADA + 1;
  END
  IF (PROMOCION IS NULL) THEN
    PROMOCION = 0;
  SUSPEND;
END
