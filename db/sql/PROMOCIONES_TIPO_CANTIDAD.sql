/* Promotions entered before the open ones existed are quantity promotions. */
UPDATE PROMOCIONES SET PROMOCION_TIPO = "C" WHERE PROMOCION_TIPO IS NULL
