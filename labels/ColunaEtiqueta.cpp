#include "ColunaEtiqueta.h"

#include "TQuery.h"

std::vector<ColunaEtiqueta> ColunasDaLinhaAtual(TQuery& query)
{
    std::vector<ColunaEtiqueta> colunas;
    colunas.reserve(std::size_t(query.FieldCount()));
    for (int i = 0; i < query.FieldCount(); ++i) {
        TField campo = query.Fields(i);
        colunas.push_back({campo.FieldName(), campo.AsString()});
    }
    return colunas;
}
