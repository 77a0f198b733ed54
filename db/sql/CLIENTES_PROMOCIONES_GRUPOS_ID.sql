/* The promotion group a customer belongs to. */
ALTER TABLE CLIENTES ADD PROMOCIONES_GRUPOS_ID TNXID
