/* Promotions whose end date has passed are no longer in force. */
UPDATE PROMOCIONES SET PROMOCION_ACTIVA_SN = 0 WHERE FECHA_FIN < "NOW"
