// A flat fill in the colour red, green, blue, alpha (1 to 4).

void main() {
    fragColor = vec4(shaderVariable1, shaderVariable2, shaderVariable3, shaderVariable4);
}
